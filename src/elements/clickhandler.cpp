/*
 * Keeps an element's click handler as a hidden child object connected to the element's Click()
 * signal. Setting a handler first deletes the previous binding, which also drops its connection,
 * so these functions leave at most one. The handler's name is stored as the binding's object name
 * and read back from there.
 */
#include "elements/clickhandler.h"

#include <QWidget>

namespace {

// Runs the handler when its element is clicked; a child of the element.
class TClickBinding : public QObject
{
    Q_OBJECT

public:
    TClickBinding(const QString &name, TClickHandler handler, QObject *element)
        : QObject(element)
        , m_handler(std::move(handler))
    {
        setObjectName(name);
    }

public Q_SLOTS:
    // The sender passed to the handler is the element, the binding's parent.
    void Fire() { m_handler(parent()); }

private:
    TClickHandler m_handler;
};

TClickBinding *Binding(const QWidget *element)
{
    // Only direct children are searched, so a child widget's binding is never taken for the
    // element's own.
    return element->findChild<TClickBinding *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

bool SetClickHandler(QWidget *element, const QString &name, TClickHandler handler)
{
    // Without the signal this returns before clearing, so an existing handler is left untouched.
    if (element->metaObject()->indexOfSignal("Click()") < 0)
        return false;
    ClearClickHandler(element);
    // Parented to the element, the binding is deleted along with it.
    auto *binding = new TClickBinding(name, std::move(handler), element);
    QObject::connect(element, SIGNAL(Click()), binding, SLOT(Fire()));
    return true;
}

void ClearClickHandler(QWidget *element)
{
    delete Binding(element);
}

QString ClickHandlerName(const QWidget *element)
{
    const TClickBinding *binding = Binding(element);
    return binding ? binding->objectName() : QString();
}

#include "clickhandler.moc"
