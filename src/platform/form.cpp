/*
 * A window with a component name, caption and background colour kept in its palette, plus an
 * ordered list of components.
 */
#include "platform/form.h"
#include <QColor>

// The stored colour starts as the complement of `color`, so the SetColor call below never takes
// its early return and the palette is always set.
TForm::TForm(const QString &name, const QString &caption, TColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(~color)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    SetColor(color);
}

void TForm::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    QPalette face = palette();
    face.setColor(QPalette::Window, ColorToQColor(color));
    setPalette(face);
}
