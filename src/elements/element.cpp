/*
 * Provides the groundwork that elements share: INI persistence through writer and reader
 * callbacks, paint events that run an element's Paint and turn an EPaintError into a beep, and a
 * kept off-screen picture for panel elements. PaintKept redraws that picture only when it is stale
 * or the size has changed. RepaintChanged redraws it in place, compares it with a saved copy
 * through ChangedTiles, and repaints only the tiles that differ. Whenever RepaintChanged cannot
 * work incrementally it calls MarkStale, and the next full paint rebuilds the picture.
 */
#include "elements/element.h"

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/sound.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

// An empty ConfigName returns before any file is opened; otherwise the result is what flushing the
// file reports.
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
    // The callers pass their current values as the defaults, so keys that are not found leave the
    // values unchanged.
    read(ini, section.isEmpty() ? element.objectName() : section);
    return true;
}

QRegion ChangedTiles(const QImage &before, const QImage &after)
{
    // A difference in size or format, or a depth other than 32 bits, marks the whole
    // after-picture, because the scan below reads each pixel as one quint32.
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return QRegion(QRect(QPoint(0, 0), after.size()));
    const int W = after.width();
    const int H = after.height();
    // Columns round up: a width of 40 gives (40+15)/16 = 3 tiles, the last of them 8 pixels wide.
    const int columns = (W + ChangedTile - 1) / ChangedTile;
    std::vector<bool> dirty(std::size_t(columns), false);
    QRegion changed;
    for (int top = 0; top < H; top += ChangedTile) {
        const int bottom = std::min(top + ChangedTile, H);
        std::fill(dirty.begin(), dirty.end(), false);
        bool any = false;
        for (int y = top; y < bottom; ++y) {
            const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
            const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
            // A row that is equal over its whole width is skipped before the tile-by-tile
            // comparison.
            if (std::memcmp(a, b, std::size_t(W) * sizeof(quint32)) == 0)
                continue;
            for (int column = 0; column < columns; ++column) {
                // A tile already found dirty in this band needs no further comparison.
                if (dirty[std::size_t(column)])
                    continue;
                const int left = column * ChangedTile;
                const int width = std::min(ChangedTile, W - left);
                if (std::memcmp(a + left, b + left, std::size_t(width) * sizeof(quint32)) != 0) {
                    dirty[std::size_t(column)] = true;
                    any = true;
                }
            }
        }
        if (!any)
            continue;
        // Neighbouring tiles of a band go in as one rectangle.
        for (int column = 0; column < columns;) {
            if (!dirty[std::size_t(column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns && dirty[std::size_t(end)])
                ++end;
            const int left = column * ChangedTile;
            const int right = std::min(end * ChangedTile, W);
            changed += QRect(left, top, right - left, bottom - top);
            column = end;
        }
    }
    return changed;
}

TGraphicElement::TGraphicElement(QWidget *parent)
    : TGraphicControl(parent)
{
}

void TGraphicElement::paintEvent(QPaintEvent *)
{
    TCanvas canvas(this);
    try {
        // No EPaintError leaves the paint event; what was drawn before the throw stays, and one
        // beep sounds.
        Paint(canvas);
    } catch (const EPaintError &) {
        Beep();
    }
}

TPanelElement::TPanelElement(QWidget *parent)
    : TPanel(parent)
{
    // Opaque by default: Qt then skips erasing the background, and the element must cover its
    // whole rectangle.
    SetOpaque(true);
}

TCanvas &TPanelElement::ClearedPicture(TColor background)
{
    m_picture.SetSize(width(), height());
    TCanvas &canvas = *m_picture.Canvas();
    // Clears any bitmap pattern so that the fill uses the solid colour.
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(background);
    canvas.FillRect(Rect(0, 0, width(), height()));
    return canvas;
}

void TPanelElement::PaintKept(TCanvas &screen, const std::function<void(TBitmap &picture)> &draw)
{
    // A size change forces a redraw even when the picture is not stale.
    if (m_picture.Width() != width() || m_picture.Height() != height()) {
        m_picture.SetSize(width(), height());
        m_stale = true;
    }
    if (m_stale) {
        draw(m_picture);
        // The mark is cleared only after draw returns, so a throwing draw leaves it set for the
        // next paint.
        m_stale = false;
    }
    screen.Draw(0, 0, m_picture);
}

void TPanelElement::RepaintChanged(const std::function<void(TBitmap &picture)> &draw)
{
    // Any case the incremental path cannot handle becomes a full PaintKept on the next paint.
    if (m_stale || !isVisible() || m_picture.Width() != width() || m_picture.Height() != height()) {
        MarkStale();
        return;
    }
    // A copy of the pixels shown, into a buffer kept from tick to tick (the
    // canvas draws into the picture's own pixels).
    const QImage &picture = m_picture.Image();
    if (m_shown.size() != picture.size() || m_shown.format() != picture.format())
        m_shown = QImage(picture.size(), picture.format());
    // The copy must come before draw, because draw writes into these same pixels.
    std::memcpy(m_shown.bits(), picture.constBits(), std::size_t(picture.sizeInBytes()));
    try {
        draw(m_picture);
    } catch (const EPaintError &) {
        // The paint draws it again and reports the error there.
        MarkStale();
        return;
    }
    // Only differing tiles are repainted; an unchanged picture causes no update.
    const QRegion changed = ChangedTiles(m_shown, m_picture.Image());
    if (!changed.isEmpty())
        update(changed);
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
            // Returning skips the background fill below after a successful paint.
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
    // A TPanel parent supplies its Color property; any other parent supplies its palette's
    // background brush.
    if (const auto *panel = qobject_cast<const TPanel *>(parent))
        painter.fillRect(rect(), ColorToQColor(panel->Color()));
    else if (parent)
        painter.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
}
