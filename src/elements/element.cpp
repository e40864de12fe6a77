#include "elements/element.h"

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/sound.h"

#include <QPainter>

bool TElementConfig::WriteConfig(const QObject &element, const TWriter &write) const
{
    if (m_configName.isEmpty())
        return false;
    TIniFile ini(m_configName);
    write(ini, element.objectName());
    return ini.UpdateFile();
}

bool TElementConfig::ReadConfig(const QObject &element, const QString &section,
                                const TReader &read) const
{
    if (m_configName.isEmpty())
        return false;
    const TIniFile ini(m_configName);
    if (ini.Unreadable())
        return false;
    read(ini, section.isEmpty() ? element.objectName() : section);
    return true;
}

TGraphicElement::TGraphicElement(QWidget *parent)
    : TGraphicControl(parent)
{
}

void TGraphicElement::paintEvent(QPaintEvent *)
{
    TCanvas canvas(this);
    try {
        Paint(canvas);
    } catch (const EPaintError &) {
        Beep();
    }
}

TPanelElement::TPanelElement(QWidget *parent)
    : TPanel(parent)
{
    SetOpaque(true);
}

TCanvas &TPanelElement::ClearedPicture(TColor background)
{
    m_picture.SetSize(width(), height());
    TCanvas &canvas = *m_picture.Canvas();
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(background);
    canvas.FillRect(Rect(0, 0, width(), height()));
    return canvas;
}

void TPanelElement::PaintKept(TCanvas &screen, const std::function<void(TBitmap &picture)> &draw)
{
    if (m_picture.Width() != width() || m_picture.Height() != height()) {
        m_picture.SetSize(width(), height());
        m_stale = true;
    }
    if (m_stale) {
        draw(m_picture);
        m_stale = false;
    }
    screen.Draw(0, 0, m_picture);
}

void TPanelElement::SetOpaque(bool opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    setAttribute(Qt::WA_NoSystemBackground, !opaque);
}

void TPanelElement::paintEvent(QPaintEvent *)
{
    {
        TCanvas canvas(this);
        try {
            Paint(canvas);
            return;
        } catch (const EPaintError &) {
            Beep();
        }
    }
    // No stale pixels of an earlier picture: the parent's background instead.
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    QPainter painter(this);
    const QWidget *parent = parentWidget();
    if (const auto *panel = qobject_cast<const TPanel *>(parent))
        painter.fillRect(rect(), ColorToQColor(panel->Color()));
    else if (parent)
        painter.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
}
