#pragma once

#include "mnemo/editordialog.h"

#include <QList>
#include <QString>

#include <memory>

class QWidget;
class TArrow;
class TBarrel;
class TFormArrowEdit;
class TFormEditBarrel;
class TFormEditPoligon;
class TFormEditPump;
class TFormOutFieldEdit;
class TLabel;
class TOutField;
class TPoligon;
class TPump;

// A window whose elements open their editors in the set-up mode: the window
// itself, whose name tells its editor click from any other, and its
// components in creation order, which give an element's group.
class TEditorWindow
{
public:
    virtual ~TEditorWindow() = default;
    virtual QWidget &Window() = 0;
    virtual const QList<QWidget *> &Components() const = 0;
};

// The element editors of the program, created once at start-up and shared by
// the diagram and the trend windows, which must not outlive them.
class TElementEditors
{
public:
    // `report` takes the faults for the record.
    explicit TElementEditors(TEventReporter report = {});
    ~TElementEditors();
    TElementEditors(const TElementEditors &) = delete;
    TElementEditors &operator=(const TElementEditors &) = delete;

    TFormArrowEdit &FormArrowEdit() { return *m_arrowEdit; }
    TFormEditBarrel &FormEditBarrel() { return *m_barrelEdit; }
    TFormOutFieldEdit &FormOutFieldEdit() { return *m_outFieldEdit; }
    TFormEditPoligon &FormEditPoligon() { return *m_poligonEdit; }
    TFormEditPump &FormEditPump() { return *m_pumpEdit; }

    // Called by a window's binding for each arrow, caption and value field.
    // With the set-up mode on, a click opens the element's editor and the
    // cursor is a cross. With it off, this window's editor click is removed
    // and the cursor reset; a click handler set by anyone else stays.
    void BindEditorClick(TEditorWindow &window, QWidget &element);
    // The editor click: the launcher for the element's exact class, if any.
    void OpenElementEditor(TEditorWindow &window, QWidget &element);

    // Each shows its editor for the element, modally; true when it ended with
    // "Сохранить для всей группы". The saved look then goes to every
    // component of the window with the element's Tag (other than 0) and
    // exact class, each saving it under its own name. False too when a look
    // could not be written.
    bool EditArrowElement(TArrow &arrow, TEditorWindow &window);
    bool EditOutFieldElement(TOutField &field, TEditorWindow &window);
    bool EditPumpElement(TPump &pump, TEditorWindow &window);
    bool EditPoligonElement(TPoligon &polygon, TEditorWindow &window);
    // No group: true when the editor ended with OK.
    bool EditBarrelElement(TBarrel &barrel);
    // The font dialog at the caption's font and text colour; a chosen font is
    // set and saved with the caption's window. False when the choice could not be saved.
    bool EditLabelFont(TLabel &label);

private:
    bool EditGroup(TElementEditDialog &dialog, QWidget &element, TEditorWindow &window,
                   const QString &launcher);

    TEventReporter m_report;
    // In the order of creation at start-up.
    std::unique_ptr<TFormArrowEdit> m_arrowEdit;
    std::unique_ptr<TFormEditBarrel> m_barrelEdit;
    std::unique_ptr<TFormOutFieldEdit> m_outFieldEdit;
    std::unique_ptr<TFormEditPoligon> m_poligonEdit;
    std::unique_ptr<TFormEditPump> m_pumpEdit;
};
