/*
 * Draws the small pictures for the tool bar and the start menu. DrawActionPicture makes a
 * transparent 64 by 32 pixmap, turns on antialiasing and passes one painter to the helper for the
 * requested picture. Each helper sets its own pen and brush and paints in pixel coordinates of
 * that pixmap. The three chart pictures share Axes.
 */
#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Navy(0, 0, 128);
const QColor Steel(70, 90, 120);

// Axes of a small chart at the left of the picture.
void Axes(QPainter &p)
{
    // The vertical axis runs at x 14 from y 3 to 28 and the horizontal one along y 28 to x 54; the
    // curves run from x 16 to 54, so they stay inside this corner.
    p.setPen(QPen(Navy, 2));
    p.drawLine(14, 3, 14, 28);
    p.drawLine(14, 28, 54, 28);
}

void DrawMainMenu(QPainter &p)
{
    for (int row = 0; row < 3; ++row) {
        // Rows sit at y 6, 15 and 24. Each dot is centred at y + 1.5, the middle of its
        // 3-pixel-high bar.
        const int y = 6 + row * 9;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawEllipse(QPointF(17, y + 1.5), 3, 3);
        p.setBrush(Navy);
        p.drawRect(24, y, 26, 3);
    }
}

void DrawMnemo(QPainter &p)
{
    // A collector with suspension, fed by a pipe and drained by a pump.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(26, 5, 16, 22);
    // The brown fill is drawn after the grey body and inside it, so it shows as the collector's
    // lower part.
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(27, 15, 14, 11);
    p.setPen(QPen(QColor(0, 160, 220), 3));
    p.drawLine(8, 9, 26, 9);
    p.drawLine(42, 23, 52, 23);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0, 128, 0));
    // Centred at x 54 with radius 5, the pump spans x 49 to 59 and covers the outlet pipe's end at
    // x 52.
    p.drawEllipse(QPointF(54, 23), 5, 5);
}

void DrawCurve(QPainter &p, const QColor &color, const QList<QPointF> &points)
{
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.constData(), int(points.size()));
}

void DrawGraphParams(QPainter &p)
{
    Axes(p);
    DrawCurve(p, Qt::red, {{16, 20}, {24, 12}, {32, 16}, {40, 8}, {48, 11}, {54, 9}});
    DrawCurve(p, QColor(0, 0, 200), {{16, 14}, {54, 14}});
}

void DrawGraphLevels(QPainter &p)
{
    Axes(p);
    DrawCurve(p, QColor(0, 128, 0), {{16, 24}, {26, 18}, {36, 20}, {46, 10}, {54, 12}});
    DrawCurve(p, QColor(160, 0, 160), {{16, 10}, {26, 14}, {36, 8}, {46, 16}, {54, 18}});
}

void DrawGraphDivider(QPainter &p)
{
    Axes(p);
    // Each point shares either x or y with the one before it, so the curve is made only of
    // horizontal and vertical steps.
    DrawCurve(p, QColor(200, 100, 0),
              {{16, 22}, {26, 22}, {26, 12}, {38, 12}, {38, 18}, {48, 18}, {48, 8}, {54, 8}});
}

void DrawWorkLog(QPainter &p)
{
    p.setPen(QPen(Steel, 1.5));
    p.setBrush(QColor(255, 255, 230));
    p.drawRect(18, 2, 28, 28);
    p.setPen(QPen(Navy, 1.5));
    for (int y = 8; y <= 24; y += 5)
        p.drawLine(22, y, 42, y);
    // The red margin is drawn last, so it lies over the left ends of the lines at y 8, 13, 18 and
    // 23.
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(22, 4, 22, 28);
}

void DrawSvodTable(QPainter &p)
{
    p.setPen(QPen(Navy, 1.5));
    p.setBrush(QColor(255, 251, 240));
    p.drawRect(12, 4, 40, 24);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(12, 4, 40, 6);
    // Lines at x 22, 32 and 42 split the table into four columns. The edge at 52 is left to the
    // rectangle.
    for (int x = 22; x < 52; x += 10)
        p.drawLine(x, 4, x, 28);
    // Lines at y 16 and 22, below the header band that ends at y 10, give three body rows.
    for (int y = 16; y < 28; y += 6)
        p.drawLine(12, y, 52, y);
}

void DrawPrint(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(22, 3, 20, 10);
    p.setBrush(QColor(128, 128, 128));
    p.drawRoundedRect(14, 12, 36, 12, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(22, 20, 20, 10);
    p.setPen(QPen(Navy, 1));
    p.drawLine(25, 24, 39, 24);
    p.drawLine(25, 27, 36, 27);
}

void DrawAbout(QPainter &p)
{
    p.setPen(QPen(Navy, 2));
    p.setBrush(QColor(0, 128, 128));
    p.drawEllipse(QPointF(32, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 9), 2.2, 2.2);
    p.drawRect(30, 13, 4, 11);
}

} // namespace

QPixmap DrawActionPicture(ActionPicture picture)
{
    QPixmap pixmap(64, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default branch, so a value outside these cases returns the pixmap still
    // transparent.
    switch (picture) {
    case ActionPicture::MainMenu:
        DrawMainMenu(p);
        break;
    case ActionPicture::Mnemo:
        DrawMnemo(p);
        break;
    case ActionPicture::GraphParams:
        DrawGraphParams(p);
        break;
    case ActionPicture::GraphLevels:
        DrawGraphLevels(p);
        break;
    case ActionPicture::GraphDivider:
        DrawGraphDivider(p);
        break;
    case ActionPicture::WorkLog:
        DrawWorkLog(p);
        break;
    case ActionPicture::SvodTable:
        DrawSvodTable(p);
        break;
    case ActionPicture::Print:
        DrawPrint(p);
        break;
    case ActionPicture::About:
        DrawAbout(p);
        break;
    }
    return pixmap;
}
