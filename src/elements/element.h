#pragma once

#include "platform/bitmap.h"
#include "platform/control.h"
#include "platform/panel.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <cmath>
#include <functional>
#include <type_traits>

class TCanvas;
class TIniFile;

// Equal for a property setter: two NaNs are the same value, so setting a
// non-finite value again repaints nothing.
template <typename T>
bool SameValue(const T &a, const T &b)
{
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

// What a persistable element adds to its base: the INI file of its
// appearance (published as ConfigName) and the two methods that write and
// read it in the section named after the element. Neither method lets an
// error out.
class TElementConfig
{
public:
    virtual ~TElementConfig() = default;

    const QString &ConfigName() const { return m_configName; }
    // Stored only: nothing is repainted.
    void SetConfigName(const QString &name) { m_configName = name; }

    virtual bool SaveConfig() = 0;
    // An empty section means the element's own name.
    virtual bool LoadConfig(const QString &section) = 0;

protected:
    using TWriter = std::function<void(TIniFile &ini, const QString &section)>;
    using TReader = std::function<void(const TIniFile &ini, const QString &section)>;

    // Writes the element's keys into its own section of ConfigName and
    // flushes the file. False without a file name (nothing is written) or
    // when the file cannot be written.
    bool WriteConfig(const QObject &element, const TWriter &write) const;
    // Reads from `section`, or the element's own section when it is empty.
    // A missing file or key reads as the current values; false without a
    // file name or when the file is there but cannot be read (nothing read).
    bool ReadConfig(const QObject &element, const QString &section, const TReader &read) const;

private:
    QString m_configName;
};

// Where two pictures of one size differ, as squares of ChangedTile pixels
// (clipped to the picture) holding at least one differing pixel; empty when
// they are the same, and the whole picture when their sizes differ.
QRegion ChangedTiles(const QImage &before, const QImage &after);
constexpr int ChangedTile = 16;

// The lightweight element: a graphic control that paints itself entirely
// from its properties onto its parent, inside its bounds.
class TGraphicElement : public TGraphicControl
{
    Q_OBJECT

public:
    explicit TGraphicElement(QWidget *parent = nullptr);

    // A pen, brush, font or list of the element changed: repaint.
    virtual void StyleChanged() { update(); }

protected:
    // Draws the element. A computation that cannot give a pixel raises
    // EPaintError; the paint then ends with one beep.
    virtual void Paint(TCanvas &canvas) = 0;
    void paintEvent(QPaintEvent *event) final;

    // Stores a scalar and repaints, only when the value differs.
    template <typename T>
    bool Change(T &field, const T &value)
    {
        if (SameValue(field, value))
            return false;
        field = value;
        update();
        return true;
    }

    // Every change of an owned pen, brush, font or list calls StyleChanged.
    template <typename T>
    void Watch(T &owned)
    {
        connect(&owned, &T::Changed, this, [this] { StyleChanged(); });
    }
};

// The windowed element: a panel whose own painting is replaced by the
// element's, which covers the whole rectangle (usually by copying an
// off-screen picture), so the background is never erased first. An
// element that draws only part of its rectangle calls SetOpaque(false):
// the parent then shows through, as it does wherever a paint is abandoned.
class TPanelElement : public TPanel
{
    Q_OBJECT

public:
    explicit TPanelElement(QWidget *parent = nullptr);

    // A property the picture shows changed: it is drawn afresh and repainted.
    virtual void StyleChanged() { MarkStale(); }

protected:
    // Draws onto the element's own canvas, usually through Picture(). An
    // EPaintError ends the paint with one beep and the parent's background.
    virtual void Paint(TCanvas &canvas) = 0;
    void paintEvent(QPaintEvent *event) final;
    void PanelChanged() override { StyleChanged(); }

    void SetOpaque(bool opaque);
    // The off-screen picture, resized to the element by the caller.
    TBitmap &Picture() { return m_picture; }
    // The picture at the element's present size, filled with `background`;
    // its canvas keeps the pen and brush it had.
    TCanvas &ClearedPicture(TColor background);
    // The kept picture no longer shows the properties: the next paint
    // draws it afresh; unless told otherwise the element repaints now.
    void MarkStale(bool repaint = true)
    {
        m_stale = true;
        if (repaint)
            update();
    }
    // Draws the picture with `draw` (the picture sized to the element
    // first) when it is stale or the element's size changed, then copies it
    // onto `screen`. After a paint error the mark stays: the half-drawn
    // picture is never shown.
    void PaintKept(TCanvas &screen, const std::function<void(TBitmap &picture)> &draw);
    // The picture waits to be drawn afresh by the next PaintKept.
    bool Stale() const { return m_stale; }
    // An animation moved part of the picture: draws the kept picture now
    // with `draw` (the one PaintKept is given) and repaints only the pixels
    // where it differs from the one shown, nothing when it is the same. A
    // stale or hidden picture, one of another size, or a draw that fails is
    // left to the next whole paint.
    void RepaintChanged(const std::function<void(TBitmap &picture)> &draw);

    template <typename T>
    bool Change(T &field, const T &value)
    {
        if (SameValue(field, value))
            return false;
        field = value;
        StyleChanged();
        return true;
    }

    template <typename T>
    void Watch(T &owned)
    {
        connect(&owned, &T::Changed, this, [this] { StyleChanged(); });
    }

private:
    TBitmap m_picture;
    bool m_stale = true;
    // The picture before RepaintChanged drew it again.
    QImage m_shown;
};
