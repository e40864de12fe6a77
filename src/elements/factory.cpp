/*
 * Keeps a process-wide registry of element creators keyed by class name and a table of named
 * integer constants, and builds a window's widgets from parsed layout elements. BuildLayout hands
 * the work to a one-shot TBuilder. The builder creates each element under its parent and applies
 * its properties at once, through the geometry and control pseudo-properties or a published
 * property path. Properties that point at other elements are queued until every element exists.
 * The basic classes are registered lazily on the first lookup, and every fault becomes a line in
 * the caller's error list while the build goes on.
 */
#include "elements/factory.h"

#include "elements/basicelements.h"

#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include "platform/formatfloat.h"

#include <QMetaProperty>

namespace {

// A function-local static is built on first use, so registrations made from any translation unit's
// static initialisers find it ready whatever the initialisation order.
QHash<QString, TElementCreator> &Registry()
{
    static QHash<QString, TElementCreator> registry;
    return registry;
}

void EnsureBasicElements()
{
    // The lambda runs once, on the first call, even with concurrent callers, because C++
    // initialises a local static exactly once; later calls only read the flag.
    static const bool registered = [] {
        RegisterBasicElements();
        return true;
    }();
    Q_UNUSED(registered);
}

// Classic identifiers are case-insensitive: kept in lower case.
QHash<QString, int> &Constants()
{
    // RegisterLayoutConstants extends this table. Lookups lower the name first, so "psSolid" and
    // "PSSOLID" both find the psSolid entry.
    static QHash<QString, int> constants = {
        {QStringLiteral("pssolid"), psSolid},
        {QStringLiteral("psdash"), psDash},
        {QStringLiteral("psdot"), psDot},
        {QStringLiteral("psdashdot"), psDashDot},
        {QStringLiteral("psdashdotdot"), psDashDotDot},
        {QStringLiteral("psclear"), psClear},
        {QStringLiteral("psinsideframe"), psInsideFrame},
        {QStringLiteral("bssolid"), bsSolid},
        {QStringLiteral("bsclear"), bsClear},
        {QStringLiteral("bshorizontal"), bsHorizontal},
        {QStringLiteral("bsvertical"), bsVertical},
        {QStringLiteral("bsfdiagonal"), bsFDiagonal},
        {QStringLiteral("bsbdiagonal"), bsBDiagonal},
        {QStringLiteral("bscross"), bsCross},
        {QStringLiteral("bsdiagcross"), bsDiagCross},
        {QStringLiteral("fsbold"), fsBold},
        {QStringLiteral("fsitalic"), fsItalic},
        {QStringLiteral("fsunderline"), fsUnderline},
        {QStringLiteral("fsstrikeout"), fsStrikeOut},
        {QStringLiteral("taleftjustify"), taLeftJustify},
        {QStringLiteral("tarightjustify"), taRightJustify},
        {QStringLiteral("tacenter"), taCenter},
        {QStringLiteral("bvnone"), bvNone},
        {QStringLiteral("bvlowered"), bvLowered},
        {QStringLiteral("bvraised"), bvRaised},
        {QStringLiteral("bvspace"), bvSpace},
        {QStringLiteral("tltop"), tlTop},
        {QStringLiteral("tlcenter"), tlCenter},
        {QStringLiteral("tlbottom"), tlBottom},
    };
    return constants;
}

bool Cursor(const QString &name, Qt::CursorShape &shape)
{
    // Several classic names map to one shape: crDefault and crArrow both give Qt::ArrowCursor. The
    // name is lowered before lookup, and shape is left untouched when nothing matches.
    static const QHash<QString, Qt::CursorShape> cursors = {
        {QStringLiteral("crdefault"), Qt::ArrowCursor},
        {QStringLiteral("crarrow"), Qt::ArrowCursor},
        {QStringLiteral("crhandpoint"), Qt::PointingHandCursor},
        {QStringLiteral("crcross"), Qt::CrossCursor},
        {QStringLiteral("cribeam"), Qt::IBeamCursor},
        {QStringLiteral("crsizeall"), Qt::SizeAllCursor},
        {QStringLiteral("crsizens"), Qt::SizeVerCursor},
        {QStringLiteral("crsizewe"), Qt::SizeHorCursor},
        {QStringLiteral("crhourglass"), Qt::WaitCursor},
        {QStringLiteral("crno"), Qt::ForbiddenCursor},
        {QStringLiteral("cruparrow"), Qt::UpArrowCursor},
        {QStringLiteral("crhelp"), Qt::WhatsThisCursor},
    };
    const auto found = cursors.constFind(name.toLower());
    if (found == cursors.constEnd())
        return false;
    shape = *found;
    return true;
}

bool ToInteger(const TLayoutValue &value, int &out)
{
    // Used for Int properties and for geometry numbers; a String value never converts.
    switch (value.Kind) {
    case TLayoutValue::Number:
        // Decimal, or "0x"/"$" hexadecimal wrapping above 0x7FFFFFFF.
        return StringToColor(value.Text, out);
    case TLayoutValue::Identifier:
        // A registered constant wins over IdentToColor when a name is known to both.
        return LayoutConstant(value.Text, out) || IdentToColor(value.Text, out);
    case TLayoutValue::List: {
        // A set of flags: [fsBold, fsItalic].
        int bits = 0;
        // An empty list [] gives 0. Any item that is not a registered constant rejects the whole
        // set and leaves out unchanged; [fsBold, fsItalic] gives fsBold | fsItalic.
        for (const TLayoutValue &item : value.Items) {
            int flag = 0;
            if (item.Kind != TLayoutValue::Identifier || !LayoutConstant(item.Text, flag))
                return false;
            bits |= flag;
        }
        out = bits;
        return true;
    }
    case TLayoutValue::String:
        return false;
    }
    return false;
}

// Accepts only the identifiers true and false in any case, or numbers written exactly 0 or 1; "01"
// or "2" fail and leave out as it was.
bool ToBool(const TLayoutValue &value, bool &out)
{
    const QString text = value.Text.toLower();
    if (value.Kind == TLayoutValue::Identifier && (text == u"true" || text == u"false")) {
        out = text == u"true";
        return true;
    }
    if (value.Kind == TLayoutValue::Number && (text == u"0" || text == u"1")) {
        out = text == u"1";
        return true;
    }
    return false;
}

// A list gives one line per item and a single value one line; strings, identifiers and numbers all
// contribute their raw text. A nested list fails after the earlier items were already appended,
// which is why Write assigns only on success.
bool ToLines(const TLayoutValue &value, QStringList &lines)
{
    const QList<TLayoutValue> items =
        value.Kind == TLayoutValue::List ? value.Items : QList<TLayoutValue>{value};
    for (const TLayoutValue &item : items) {
        if (item.Kind == TLayoutValue::List)
            return false;
        lines.append(item.Text);
    }
    return true;
}

// One pending write of an element pointer: Object owns Property, Target is the element name to
// look up once all exist, and Line and Element locate the report.
struct TReference
{
    QObject *Object = nullptr;
    QMetaProperty Property;
    QString Target;
    int Line = 0;
    QString Element;
};

// Holds the state of one BuildLayout call: the names seen so far, the queued references and the
// caller's error list, which it only appends to.
class TBuilder
{
public:
    TBuilder(QWidget *root, const TClickHandlers &handlers, QStringList &errors)
        : m_root(root)
        , m_handlers(handlers)
        , m_errors(errors)
    {
        // The root is findable by name, so an element may name it as parent or reference target,
        // and no element may reuse its name.
        if (!root->objectName().isEmpty())
            m_named.insert(root->objectName(), root);
    }

    QList<QWidget *> Build(const QList<TLayoutElement> &layout)
    {
        QList<QWidget *> created;
        // An element that could not be created contributes no properties and is absent from the
        // returned list.
        for (const TLayoutElement &data : layout) {
            if (QWidget *element = Create(data)) {
                created.append(element);
                for (const TLayoutProperty &property : data.Properties)
                    Apply(element, data.Name, property);
            }
        }
        // References are resolved only after the loop, so a reference may name an element declared
        // further down.
        for (const TReference &reference : m_references)
            Resolve(reference);
        return created;
    }

private:
    void Report(int line, const QString &element, const QString &text)
    {
        m_errors.append(QStringLiteral("строка %1: %2: %3").arg(line).arg(element, text));
    }

    void BadValue(const QString &element, const TLayoutProperty &property)
    {
        Report(property.Line, element,
               QStringLiteral("неверное значение «%1» свойства %2")
                   .arg(property.Source, property.Name));
    }

    QWidget *Create(const TLayoutElement &data)
    {
        // A name already taken, including the root's, drops this element and every property given
        // for it; the first holder keeps the name.
        if (m_named.contains(data.Name)) {
            Report(data.Line, data.Name, QStringLiteral("имя уже занято"));
            return nullptr;
        }
        QWidget *parent = m_root;
        if (!data.Parent.isEmpty()) {
            parent = m_named.value(data.Parent);
            // An unknown parent is reported but the element is still built, under root, so its
            // properties still apply. A parent must appear earlier, since m_named holds only
            // elements created so far.
            if (!parent) {
                Report(data.Line, data.Name, QStringLiteral("нет элемента %1").arg(data.Parent));
                parent = m_root;
            }
        }
        QWidget *element = CreateElement(data.ClassName, parent);
        if (!element) {
            Report(data.Line, data.Name, QStringLiteral("неизвестный класс %1").arg(data.ClassName));
            return nullptr;
        }
        element->setObjectName(data.Name);
        m_named.insert(data.Name, element);
        return element;
    }

    // Returns false only when the name is not a geometry name, so Apply tries the next group. True
    // means the property was handled here, and ok tells whether its value was accepted.
    bool ApplyGeometry(QWidget *element, const TLayoutProperty &property, bool &ok)
    {
        static const QStringList single = {QStringLiteral("Left"), QStringLiteral("Top"),
                                           QStringLiteral("Width"), QStringLiteral("Height")};
        const qsizetype which = single.indexOf(property.Name);
        if (property.Name != u"Bounds" && which < 0)
            return false;
        const QList<TLayoutValue> items = property.Value.Kind == TLayoutValue::List
                                              ? property.Value.Items
                                              : QList<TLayoutValue>{property.Value};
        QList<int> numbers;
        for (const TLayoutValue &item : items) {
            int number = 0;
            // Every item must be a Number token, so constants or colour names are not accepted for
            // geometry; a bad item reports without touching the widget.
            if (item.Kind != TLayoutValue::Number || !ToInteger(item, number))
                return true;
            numbers.append(number);
        }
        QRect geometry = element->geometry();
        // Bounds needs exactly four numbers and a single name exactly one. With geometry (10, 20,
        // 50, 30), Width = 80 gives (10, 20, 80, 30), and Left = 5 moves it to (5, 20, 50, 30)
        // keeping the size.
        if (which < 0 && numbers.size() == 4) {
            geometry = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
        } else if (which >= 0 && numbers.size() == 1) {
            const int v = numbers.constFirst();
            if (which == 0)
                geometry.moveLeft(v);
            else if (which == 1)
                geometry.moveTop(v);
            else if (which == 2)
                geometry.setWidth(v);
            else
                geometry.setHeight(v);
        } else {
            return true;
        }
        // A negative size, as from Width = -5, is refused instead of being handed to setGeometry.
        if (geometry.width() < 0 || geometry.height() < 0)
            return true;
        element->setGeometry(geometry);
        ok = true;
        return true;
    }

    // Visible, Enabled, Hint, Cursor, OnClick: false when the name is none
    // of them.
    bool ApplyControl(QWidget *element, const TLayoutProperty &property, bool &ok)
    {
        const QString &name = property.Name;
        const TLayoutValue &value = property.Value;
        bool flag = false;
        if (name == u"Visible" || name == u"Enabled") {
            if (!ToBool(value, flag))
                return true;
            if (name == u"Visible")
                element->setVisible(flag);
            else
                element->setEnabled(flag);
        } else if (name == u"Hint") {
            if (value.Kind != TLayoutValue::String)
                return true;
            element->setToolTip(value.Text);
            element->setStatusTip(value.Text);
        } else if (name == u"Cursor") {
            Qt::CursorShape shape = Qt::ArrowCursor;
            if (value.Kind != TLayoutValue::Identifier || !Cursor(value.Text, shape))
                return true;
            element->setCursor(shape);
        } else if (name == u"OnClick") {
            // The handler is looked up by the value's text. The value must be an Identifier naming
            // a key of the window's handlers, and SetClickHandler must accept it, else the value
            // is reported bad.
            const auto handler = m_handlers.constFind(value.Text);
            if (value.Kind != TLayoutValue::Identifier || handler == m_handlers.constEnd() ||
                !SetClickHandler(element, value.Text, *handler))
                return true;
        } else {
            return false;
        }
        ok = true;
        return true;
    }

    // Order decides: geometry names first, then control names, and only then a published property,
    // so a widget property called Visible or Width is never written through the meta-object here.
    void Apply(QWidget *element, const QString &elementName, const TLayoutProperty &property)
    {
        bool ok = false;
        if (ApplyGeometry(element, property, ok) || ApplyControl(element, property, ok)) {
            if (!ok)
                BadValue(elementName, property);
            return;
        }
        QObject *target = element;
        QMetaProperty meta;
        // On success FindPropertyPath replaces target with the owner of the last segment, e.g. the
        // element's Pen object for "Pen.Width".
        if (!FindPropertyPath(target, property.Name, meta)) {
            Report(property.Line, elementName,
                   QStringLiteral("нет свойства %1").arg(property.Name));
            return;
        }
        if (!Write(target, meta, property, elementName))
            BadValue(elementName, property);
    }

    bool Write(QObject *target, const QMetaProperty &meta, const TLayoutProperty &property,
               const QString &elementName)
    {
        const TLayoutValue &value = property.Value;
        // QObject-pointer properties take two forms: a TStringList held by target receives lines,
        // and any other pointer property records a reference by element name.
        if (meta.metaType().flags() & QMetaType::PointerToQObject) {
            // An owned list takes the lines; a reference waits for its target.
            if (auto *list = qobject_cast<TStringList *>(meta.read(target).value<QObject *>())) {
                QStringList lines;
                if (!ToLines(value, lines))
                    return false;
                list->Assign(lines);
                return true;
            }
            // A reference must be a bare identifier naming the element, and the property must have
            // a setter; the write itself waits for Resolve.
            if (value.Kind != TLayoutValue::Identifier || !meta.isWritable())
                return false;
            m_references.append({target, meta, value.Text, property.Line, elementName});
            return true;
        }
        if (!meta.isWritable())
            return false;
        QVariant variant;
        // Only Int, Double, Bool and QString properties can be set from layout text; any other
        // type is reported as a bad value.
        switch (meta.metaType().id()) {
        case QMetaType::Int: {
            int number = 0;
            if (!ToInteger(value, number))
                return false;
            variant = number;
            break;
        }
        case QMetaType::Double: {
            double number = 0;
            // A Double needs a Number token, and TryStrToFloat converts its text as written.
            if (value.Kind != TLayoutValue::Number || !TryStrToFloat(value.Text, number))
                return false;
            variant = number;
            break;
        }
        case QMetaType::Bool: {
            bool flag = false;
            if (!ToBool(value, flag))
                return false;
            variant = flag;
            break;
        }
        case QMetaType::QString:
            // Any scalar token is accepted as text, so Caption = 12 sets "12"; only a list is
            // refused.
            if (value.Kind == TLayoutValue::List)
                return false;
            variant = value.Text;
            break;
        default:
            return false;
        }
        // A write refused by the property system also counts as a bad value.
        return meta.write(target, variant);
    }

    void Resolve(const TReference &reference)
    {
        QObject *target = m_named.value(reference.Target);
        // wanted is the class the pointer property points to. When the type has no meta-object it
        // stays null, and any named element is accepted.
        const QMetaObject *wanted = reference.Property.metaType().metaObject();
        if (!target || (wanted && !target->metaObject()->inherits(wanted))) {
            Report(reference.Line, reference.Element,
                   QStringLiteral("нет подходящего элемента %1 для свойства %2")
                       .arg(reference.Target, QLatin1String(reference.Property.name())));
            return;
        }
        // Every element class has its QObject base first, so the pointer
        // to the object is the pointer to its class.
        reference.Property.write(reference.Object, QVariant(reference.Property.metaType(), &target));
    }

    // m_named maps object names to the root and the widgets created so far. Create fills it, and
    // Create and Resolve read it.
    QWidget *m_root;
    // These refer to the caller's objects, so the builder must not outlive the BuildLayout call.
    const TClickHandlers &m_handlers;
    QStringList &m_errors;
    QHash<QString, QWidget *> m_named;
    QList<TReference> m_references;
};

} // namespace

// Walks every segment but the last through QObject-pointer properties, reading each one; a missing
// name, a non-object property or a null object on the way fails. object and property change only
// on success, so "Pen.Width" on a panel leaves object at its Pen and property at Width.
bool FindPropertyPath(QObject *&object, const QString &path, QMetaProperty &property)
{
    const QStringList names = path.split(QLatin1Char('.'));
    QObject *target = object;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const int index = target->metaObject()->indexOfProperty(names.at(i).toLatin1());
        if (index < 0)
            return false;
        const QMetaProperty step = target->metaObject()->property(index);
        if (!(step.metaType().flags() & QMetaType::PointerToQObject))
            return false;
        target = step.read(target).value<QObject *>();
        if (!target)
            return false;
    }
    // A path without dots skips the loop and looks the name up on object itself.
    const int index = target->metaObject()->indexOfProperty(names.constLast().toLatin1());
    if (index < 0)
        return false;
    object = target;
    property = target->metaObject()->property(index);
    return true;
}

bool WritePropertyPath(QObject *object, const QString &path, const QVariant &value)
{
    QMetaProperty property;
    // The write goes to the owner found along the path, not to the object passed in.
    return FindPropertyPath(object, path, property) && property.write(object, value);
}

void RegisterElementClass(const QString &className, TElementCreator creator)
{
    // QHash::insert replaces any creator registered earlier under the same name.
    Registry().insert(className, std::move(creator));
}

QStringList RegisteredElementClasses()
{
    // The basic classes are registered first, so they are listed even before any element is
    // created. The keys are sorted because QHash order is arbitrary.
    EnsureBasicElements();
    QStringList names = Registry().keys();
    names.sort();
    return names;
}

QWidget *CreateElement(const QString &className, QWidget *parent)
{
    EnsureBasicElements();
    const auto found = Registry().constFind(className);
    // The class name must match exactly, case included, unlike constants and cursors.
    return found == Registry().constEnd() ? nullptr : (*found)(parent);
}

void RegisterLayoutConstants(const QHash<QString, int> &constants)
{
    // Names are lowered so lookups stay case-insensitive; a name already present, built-in or
    // registered earlier, takes the new value.
    for (auto i = constants.constBegin(); i != constants.constEnd(); ++i)
        Constants().insert(i.key().toLower(), i.value());
}

bool LayoutConstant(const QString &name, int &value)
{
    const auto found = Constants().constFind(name.toLower());
    if (found == Constants().constEnd())
        return false;
    value = *found;
    return true;
}

QList<QWidget *> BuildLayout(const QList<TLayoutElement> &layout, QWidget *root,
                             const TClickHandlers &handlers, QStringList &errors)
{
    // The builder is a temporary, so its name table and queued references last only for this call.
    return TBuilder(root, handlers, errors).Build(layout);
}

