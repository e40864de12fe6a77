/*
 * Routes a click on a diagram element in the set-up mode to the editor for the element's exact
 * class. For the group editors, it spreads an accepted look over every component of the window
 * with the same Tag and class. BindEditorClick installs or removes a click handler named for the
 * window, and OpenElementEditor looks the class up in Dispatch. EditGroup runs the shared modal
 * dialog, then has each group member reload the edited element's section and save it. The five
 * dialogs are created once and reused, with FTarget set again before each exec.
 */
#include "mnemo/elementeditors.h"

#include "elements/arrow.h"
#include "elements/barrel.h"
#include "elements/clickhandler.h"
#include "elements/outfield.h"
#include "elements/poligon.h"
#include "elements/pump.h"
#include "elements/setupmode.h"
#include "mnemo/arroweditor.h"
#include "mnemo/barreleditor.h"
#include "mnemo/controlfont.h"
#include "mnemo/outfieldeditor.h"
#include "mnemo/poligoneditor.h"
#include "mnemo/pumpeditor.h"
#include "platform/dialogs.h"
#include "platform/label.h"

namespace {

using TLauncher = bool (*)(TElementEditors &editors, QWidget &element, TEditorWindow &window);

// One row of the class table: a class name matched against the metaobject, and a launcher that
// casts the element to that class.
struct TDispatch
{
    const char *ClassName;
    TLauncher Launch;
};

// Searched in order by exact class name: a subclass opens nothing.
const TDispatch Dispatch[] = {
    {"TArrow",
     [](TElementEditors &e, QWidget &w, TEditorWindow &window) {
         // The static cast holds because a row is chosen only when the element's class name equals
         // ClassName exactly.
         return e.EditArrowElement(static_cast<TArrow &>(w), window);
     }},
    {"TBarrel", [](TElementEditors &e, QWidget &w,
                   TEditorWindow &) { return e.EditBarrelElement(static_cast<TBarrel &>(w)); }},
    {"TLabel", [](TElementEditors &e, QWidget &w,
                  TEditorWindow &) { return e.EditLabelFont(static_cast<TLabel &>(w)); }},
    {"TOutField",
     [](TElementEditors &e, QWidget &w, TEditorWindow &window) {
         return e.EditOutFieldElement(static_cast<TOutField &>(w), window);
     }},
    {"TPump",
     [](TElementEditors &e, QWidget &w, TEditorWindow &window) {
         return e.EditPumpElement(static_cast<TPump &>(w), window);
     }},
    {"TPoligon",
     [](TElementEditors &e, QWidget &w, TEditorWindow &window) {
         return e.EditPoligonElement(static_cast<TPoligon &>(w), window);
     }},
};

// For a window named "FormMnemo" this gives "OpenElementEditor:FormMnemo", so BindEditorClick can
// tell its own handler for this window from a layout click or another window's.
QString EditorHookName(TEditorWindow &window)
{
    return QStringLiteral("OpenElementEditor:") + window.Window().objectName();
}

// Compares class names only, not inheritance: a subclass of TArrow never joins a group of TArrow
// elements.
bool SameClass(const QObject &a, const QObject &b)
{
    return qstrcmp(a.metaObject()->className(), b.metaObject()->className()) == 0;
}

} // namespace

// m_report is declared before the dialogs, so it already holds the reporter when each dialog is
// constructed from it.
TElementEditors::TElementEditors(TEventReporter report)
    : m_report(std::move(report))
    , m_arrowEdit(std::make_unique<TFormArrowEdit>(m_report))
    , m_barrelEdit(std::make_unique<TFormEditBarrel>(m_report))
    , m_outFieldEdit(std::make_unique<TFormOutFieldEdit>(m_report))
    , m_poligonEdit(std::make_unique<TFormEditPoligon>(m_report))
    , m_pumpEdit(std::make_unique<TFormEditPump>(m_report))
{
}

TElementEditors::~TElementEditors() = default;

void TElementEditors::BindEditorClick(TEditorWindow &window, QWidget &element)
{
    const QString hook = EditorHookName(window);
    if (InteractiveSetupMode) {
        // The handler keeps `window` by reference and `this` by pointer, so both must stay alive
        // while the element keeps this handler.
        const bool bound = SetClickHandler(&element, hook, [this, &window](QObject *sender) {
            OpenElementEditor(window, *static_cast<QWidget *>(sender));
        });
        // The cross cursor is set only when SetClickHandler reports that the handler was bound.
        if (bound)
            element.setCursor(Qt::CrossCursor);
    } else if (ClickHandlerName(&element) == hook) {
        ClearClickHandler(&element);
        element.unsetCursor();
    }
}

void TElementEditors::OpenElementEditor(TEditorWindow &window, QWidget &element)
{
    // The first exact match wins; an element with no row opens nothing, and the launcher's result
    // is not used here.
    for (const TDispatch &entry : Dispatch) {
        if (qstrcmp(element.metaObject()->className(), entry.ClassName) == 0) {
            entry.Launch(*this, element, window);
            return;
        }
    }
}

bool TElementEditors::EditGroup(TElementEditDialog &dialog, QWidget &element, TEditorWindow &window,
                                const QString &launcher)
{
    dialog.FTarget = &element;
    // Any ending other than Accepted leaves the group untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Tag 0 means no group: the accepted edit counts as success with nothing else to update.
    const int tag = element.property("Tag").toInt();
    if (tag == 0)
        return true;
    // The dialog saved the look under the edited element's name; each member loads that section
    // and saves it under its own name. The edited element matches the loop too, so it is reloaded
    // and saved again.
    const QString section = element.objectName();
    bool saved = true;
    for (QWidget *member : window.Components()) {
        if (!member || member->property("Tag").toInt() != tag || !SameClass(*member, element))
            continue;
        auto *config = dynamic_cast<TElementConfig *>(member);
        if (!config)
            continue;
        config->LoadConfig(section);
        // The save comes before `&& saved`, so every member is still saved after an earlier
        // failure.
        saved = SaveElementLook(*config) && saved;
    }
    // Told once for the group: the operator pressed "Сохранить для всей группы".
    if (!saved)
        ReportSaveFailure(m_report, QStringLiteral("TElementEditors::") + launcher,
                          dynamic_cast<TElementConfig &>(element).ConfigName(), true);
    return saved;
}

bool TElementEditors::EditArrowElement(TArrow &arrow, TEditorWindow &window)
{
    return EditGroup(*m_arrowEdit, arrow, window, QStringLiteral("EditArrowElement"));
}

bool TElementEditors::EditOutFieldElement(TOutField &field, TEditorWindow &window)
{
    return EditGroup(*m_outFieldEdit, field, window, QStringLiteral("EditOutFieldElement"));
}

bool TElementEditors::EditPumpElement(TPump &pump, TEditorWindow &window)
{
    return EditGroup(*m_pumpEdit, pump, window, QStringLiteral("EditPumpElement"));
}

bool TElementEditors::EditPoligonElement(TPoligon &polygon, TEditorWindow &window)
{
    return EditGroup(*m_poligonEdit, polygon, window, QStringLiteral("EditPoligonElement"));
}

// Barrels have no group pass; the result is only whether the dialog was accepted.
bool TElementEditors::EditBarrelElement(TBarrel &barrel)
{
    m_barrelEdit->FTarget = &barrel;
    return m_barrelEdit->exec() == QDialog::Accepted;
}

bool TElementEditors::EditLabelFont(TLabel &label)
{
    // When FontDialog returns false, nothing was changed, so there is nothing to save and the
    // result is true.
    if (!FontDialog(*label.Font()))
        return true;
    if (SaveControlFont(label))
        return true;
    // The reporter may be empty (the constructor's default), so it is called only when set.
    if (m_report)
        m_report(QStringLiteral("Ошибка в TElementEditors::EditLabelFont"));
    // The operator is always told here, because he chose the font himself.
    ShowError(QStringLiteral("Не удалось записать шрифт надписи %1.").arg(label.objectName()));
    return false;
}
