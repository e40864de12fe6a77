/*
 * Qt Test cases for TCanvas drawing on a QImage, on a TBitmap and on a widget. The Picture helper
 * pairs a white RGB32 image with a canvas that has a red pen and a blue brush. It calls Finish on
 * the canvas before every read of the image so pending painting reaches the pixels. The cases pin
 * down the exact pixel extent of shapes and lines, dash patterns that run on across LineTo calls,
 * the direction of arcs, where rotated text lands, copying images, pixel access, and the
 * PixelTrunc/PixelRound conversions that throw EPaintError outside the coordinate range.
 */
#include "platform/canvas.h"

#include "platform/bitmap.h"
#include "platform/errors.h"

#include <QTest>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

// QImage::pixel on an RGB32 image reports alpha 0xFF, so these constants carry it and compare
// equal to what is read back.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF008000;

// A white image with a canvas on it: red pen, blue brush.
class Picture
{
public:
    // m_image is declared before m_canvas, so it is already built when the canvas is made on its
    // address.
    Picture(int width, int height)
        : m_image(width, height, QImage::Format_RGB32)
        , m_canvas(&m_image)
    {
        m_image.fill(White);
        m_canvas.Pen().SetColor(clRed);
        m_canvas.Brush().SetColor(clBlue);
    }

    TCanvas &Canvas() { return m_canvas; }

    QRgb At(int x, int y)
    {
        // Finish is called before each read so that pending painting has reached the pixels; later
        // drawing still works, as the cases that mix reads and draws show.
        m_canvas.Finish();
        return m_image.pixel(x, y);
    }

    // The smallest rectangle holding every pixel that is not white.
    QRect Ink()
    {
        m_canvas.Finish();
        // A null QRect united with a 1x1 rect gives that rect, so an all-white image yields a null
        // rect, as the "empty rectangle" row expects.
        QRect ink;
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (m_image.pixel(x, y) != White)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

    int Count(QRgb color, const QRect &area)
    {
        m_canvas.Finish();
        int count = 0;
        // The area is walked inclusively from top to bottom and left to right.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += m_image.pixel(x, y) == color ? 1 : 0;
        }
        return count;
    }

    // The picture as text for failure messages: '.' white, 'R' red, 'B' blue.
    QByteArray Dump()
    {
        m_canvas.Finish();
        QByteArray text("\n");
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                const QRgb c = m_image.pixel(x, y);
                // Any other colour, green for instance, shows as '#'.
                text += c == White ? '.' : c == Red ? 'R' : c == Blue ? 'B' : '#';
            }
            text += '\n';
        }
        return text;
    }

private:
    QImage m_image;
    TCanvas m_canvas;
};

enum class Shape
{
    Rectangle,
    Ellipse
};

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapeBounds_data();
    void shapeBounds();
    void lineExcludesEndPixel_data();
    void lineExcludesEndPixel();
    void lineToChains();
    void farLinesAreClipped_data();
    void farLinesAreClipped();
    void dashes_data();
    void dashes();
    void fillAndFrame();
    void toolsPersistBetweenCalls();
    void clearBrushLeavesBackground();
    void polygonClosesWithAlternateFill();
    void thinPolygonOutline();
    void polylineLeavesLastPointOut();
    void arcRunsCounterClockwise_data();
    void arcRunsCounterClockwise();
    void pieIsFilled();
    void textOut_data();
    void textOut();
    void drawImages();
    void drawImageIntoSeveralRectangles();
    void copyRectWithinOneCanvas();
    void copyRectNeedsImageSource();
    void pixels();
    void emptyDeviceDrawsNothing();
    void pixelConversion_data();
    void pixelConversion();
};

void TestCanvas::shapeBounds_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("corners"); // x1, y1, x2, y2 as left, top, right, bottom
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QRgb>("centre");

    // QRect(QPoint, QPoint) keeps both corners inclusive and unsorted, so corners(6,6,2,2) gives
    // left 6 and right 2, which reach Rectangle as x1 = 6 and x2 = 2.
    const auto corners = [](int x1, int y1, int x2, int y2) {
        return QRect(QPoint(x1, y1), QPoint(x2, y2));
    };
    // Right and bottom are exclusive: Rectangle(2,2,6,6) with a 1-px pen inks x and y 2..5, which
    // is QRect(2,2,4,4).
    QTest::newRow("rectangle, 1-px pen") << Shape::Rectangle << int(psSolid) << 1
                                         << corners(2, 2, 6, 6) << QRect(2, 2, 4, 4) << Blue;
    QTest::newRow("rectangle, reversed corners")
        << Shape::Rectangle << int(psSolid) << 1 << corners(6, 6, 2, 2) << QRect(2, 2, 4, 4)
        << Blue;
    // With no pen only the brush is left, and it stops one pixel short on the right and bottom as
    // well: x and y 2..4, a 3x3 block.
    QTest::newRow("rectangle, clear pen") << Shape::Rectangle << int(psClear) << 1
                                          << corners(2, 2, 6, 6) << QRect(2, 2, 3, 3) << Blue;
    // A 3-px solid pen is centred on the outline and spreads one pixel outward: corners 5..12 give
    // ink from 4 to 12, 9x9.
    QTest::newRow("rectangle, wide pen centred")
        << Shape::Rectangle << int(psSolid) << 3 << corners(5, 5, 12, 12) << QRect(4, 4, 9, 9)
        << Blue;
    // psInsideFrame keeps the whole pen within the corners, so the ink stays at 5..11 whether the
    // pen is 3 or 2 wide.
    QTest::newRow("rectangle, inside frame 3")
        << Shape::Rectangle << int(psInsideFrame) << 3 << corners(5, 5, 12, 12) << QRect(5, 5, 7, 7)
        << Blue;
    QTest::newRow("rectangle, inside frame 2")
        << Shape::Rectangle << int(psInsideFrame) << 2 << corners(5, 5, 12, 12) << QRect(5, 5, 7, 7)
        << Blue;
    QTest::newRow("ellipse, 1-px pen")
        << Shape::Ellipse << int(psSolid) << 1 << corners(2, 2, 9, 9) << QRect(2, 2, 7, 7) << Blue;
    QTest::newRow("ellipse, wide pen centred")
        << Shape::Ellipse << int(psSolid) << 3 << corners(5, 5, 16, 12) << QRect(4, 4, 13, 9)
        << Blue;
    QTest::newRow("ellipse, inside frame 3") << Shape::Ellipse << int(psInsideFrame) << 3
                                             << corners(5, 5, 16, 12) << QRect(5, 5, 11, 7) << Blue;
    // A 9-px inside-frame pen in a 4x4 box leaves no room for the brush, so even the centre is
    // red.
    QTest::newRow("ellipse, inside frame wider than box")
        << Shape::Ellipse << int(psInsideFrame) << 9 << corners(5, 5, 9, 9) << QRect(5, 5, 4, 4)
        << Red;
    // A shape one pixel across is all outline, so its centre is pen red rather than brush blue.
    QTest::newRow("rectangle one pixel wide")
        << Shape::Rectangle << int(psSolid) << 1 << corners(5, 5, 6, 9) << QRect(5, 5, 1, 4) << Red;
    QTest::newRow("ellipse one pixel high")
        << Shape::Ellipse << int(psSolid) << 1 << corners(5, 5, 12, 6) << QRect(5, 5, 7, 1) << Red;
    // Equal x corners give zero width: nothing is drawn, the ink rect is null and the centre stays
    // white.
    QTest::newRow("empty rectangle")
        << Shape::Rectangle << int(psSolid) << 1 << corners(5, 5, 5, 9) << QRect() << White;
}

void TestCanvas::shapeBounds()
{
    QFETCH(Shape, shape);
    QFETCH(int, penStyle);
    QFETCH(int, penWidth);
    QFETCH(QRect, corners);
    QFETCH(QRect, ink);
    QFETCH(QRgb, centre);
    Picture picture(20, 20);
    TCanvas &canvas = picture.Canvas();
    canvas.Pen().SetStyle(TPenStyle(penStyle));
    canvas.Pen().SetWidth(penWidth);
    const int x1 = corners.left(), y1 = corners.top(), x2 = corners.right(), y2 = corners.bottom();
    if (shape == Shape::Rectangle)
        canvas.Rectangle(x1, y1, x2, y2);
    else
        canvas.Ellipse(x1, y1, x2, y2);
    QVERIFY2(picture.Ink() == ink, picture.Dump().constData());
    // normalized() puts reversed corners in order, so both rectangle rows look at the same middle,
    // (4,4) for corners 2 and 6.
    const QPoint middle = QRect(corners.topLeft(), corners.bottomRight()).normalized().center();
    QCOMPARE(picture.At(middle.x(), middle.y()), centre);
}

void TestCanvas::lineExcludesEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << QPoint(2, 5) << QPoint(9, 5);
    QTest::newRow("left") << QPoint(9, 5) << QPoint(2, 5);
    QTest::newRow("down") << QPoint(5, 2) << QPoint(5, 9);
    QTest::newRow("up") << QPoint(5, 9) << QPoint(5, 2);
    QTest::newRow("diagonal down-right") << QPoint(2, 2) << QPoint(9, 9);
    QTest::newRow("diagonal up-left") << QPoint(9, 9) << QPoint(2, 2);
    QTest::newRow("shallow up-right") << QPoint(1, 8) << QPoint(12, 3);
    QTest::newRow("steep down-left") << QPoint(10, 1) << QPoint(7, 12);
}

void TestCanvas::lineExcludesEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    Picture picture(14, 14);
    TCanvas &canvas = picture.Canvas();
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(canvas.PenPos(), to);
    const QByteArray dump = picture.Dump();
    QVERIFY2(picture.At(from.x(), from.y()) == Red, dump.constData());
    QVERIFY2(picture.At(to.x(), to.y()) == White, dump.constData());
    // One red pixel per step along the longer axis. For example, (1,8) to (12,3) has dx 11 and dy
    // 5, so 11 pixels are red and the ink is 11 wide.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(picture.Count(Red, QRect(0, 0, 14, 14)), steps);
    // One pixel for each step along the longer axis, inside the span.
    const QRect ink = picture.Ink();
    const QRect span(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    QVERIFY2(span.contains(ink), dump.constData());
    QCOMPARE(std::max(ink.width(), ink.height()), steps);
}

void TestCanvas::lineToChains()
{
    Picture picture(10, 10);
    TCanvas &canvas = picture.Canvas();
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    canvas.LineTo(6, 6);
    canvas.MoveTo(1, 8);
    canvas.LineTo(1, 8);             // a line to its own start draws nothing
    QCOMPARE(picture.At(6, 1), Red); // the corner: the second line's start
    QCOMPARE(picture.At(6, 5), Red);
    QCOMPARE(picture.At(6, 6), White);
    QCOMPARE(picture.At(1, 8), White);
    // The first line inks x 1..5 on row 1, leaving out (6,1), and the second inks y 1..5 in column
    // 6, starting at (6,1): 5 + 5 = 10.
    QCOMPARE(picture.Count(Red, QRect(0, 0, 10, 10)), 10);
}

void TestCanvas::farLinesAreClipped_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("redPixels");
    // ±10000000 is the largest magnitude pixelConversion accepts, and all 20 columns of row 5 are
    // expected red.
    QTest::newRow("across at the coordinate limit")
        << QPoint(-10000000, 5) << QPoint(10000000, 5) << 20;
    QTest::newRow("steep, ending far below") << QPoint(3, 0) << QPoint(3, 10000000) << 20;
    // Even endpoints at the ends of the int range give all 20 pixels of row 7.
    QTest::newRow("whole int range") << QPoint(std::numeric_limits<int>::min(), 7)
                                     << QPoint(std::numeric_limits<int>::max(), 7) << 20;
    // The line lies wholly above the image, so nothing is drawn.
    QTest::newRow("outside") << QPoint(-500, -40) << QPoint(500, -30) << 0;
}

void TestCanvas::farLinesAreClipped()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, redPixels);
    Picture picture(20, 20);
    picture.Canvas().MoveTo(from.x(), from.y());
    picture.Canvas().LineTo(to.x(), to.y());
    QCOMPARE(picture.Count(Red, QRect(0, 0, 20, 20)), redPixels);
}

void TestCanvas::dashes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("row"); // the middle row from x = 0, 'R' drawn
    // A 1-px dot pen draws 3 pixels and skips 3; the dash runs 18 on and 6 off; dash-dot is 9 on,
    // 6 off, 3 on, 6 off.
    QTest::newRow("dot") << int(psDot) << 1 << QByteArray("RRR...RRR...RRR...RRR...RRR...");
    QTest::newRow("dash") << int(psDash) << 1 << QByteArray("RRRRRRRRRRRRRRRRRR......RRRRRR");
    QTest::newRow("dash-dot") << int(psDashDot) << 1
                              << QByteArray("RRRRRRRRR......RRR......RRRRRR");
    // At width 3 the dash style gives an unbroken line.
    QTest::newRow("wide dash is solid")
        << int(psDash) << 3 << QByteArray("RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR");
}

void TestCanvas::dashes()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QByteArray, row);
    Picture picture(32, 5);
    TCanvas &canvas = picture.Canvas();
    canvas.Pen().SetStyle(TPenStyle(style));
    canvas.Pen().SetWidth(width);
    // Two calls: the pattern runs on from one LineTo to the next.
    canvas.MoveTo(0, 2);
    canvas.LineTo(10, 2);
    canvas.LineTo(30, 2);
    QByteArray drawn;
    // The two lines cover x 0..29, and x 30 is left out as a line's end pixel, so 30 columns are
    // read.
    for (int x = 0; x < 30; ++x)
        drawn += picture.At(x, 2) == Red ? 'R' : '.';
    QCOMPARE(drawn, row);
}

void TestCanvas::fillAndFrame()
{
    Picture fill(10, 10);
    // Rect(2,3,6,8) covers x 2..5 and y 3..7: 4x5 = 20 brush pixels.
    fill.Canvas().FillRect(Rect(2, 3, 6, 8));
    QCOMPARE(fill.Ink(), QRect(2, 3, 4, 5));
    QCOMPARE(fill.Count(Blue, QRect(0, 0, 10, 10)), 20);

    Picture frame(10, 10);
    // FrameRect draws a 1-px border of the same area in the brush colour: 20 pixels less the 2x3
    // inside gives 14.
    frame.Canvas().FrameRect(Rect(2, 3, 6, 8));
    QCOMPARE(frame.Ink(), QRect(2, 3, 4, 5));
    QCOMPARE(frame.Count(Blue, QRect(0, 0, 10, 10)), 14);
    QCOMPARE(frame.At(3, 5), White);
    QCOMPARE(frame.Count(Red, QRect(0, 0, 10, 10)), 0); // the pen takes no part
}

void TestCanvas::toolsPersistBetweenCalls()
{
    Picture picture(20, 10);
    TCanvas &canvas = picture.Canvas();
    canvas.Brush().SetColor(clGreen);
    canvas.Pen().SetWidth(1);
    // The green brush set above fills the inside, so (2,2) is green.
    canvas.Rectangle(0, 0, 5, 5);
    // Neither call below names a colour: they take what the canvas holds.
    canvas.FillRect(Rect(10, 0, 12, 2));
    canvas.MoveTo(10, 8);
    canvas.LineTo(15, 8);
    QCOMPARE(picture.At(2, 2), Green);
    QCOMPARE(picture.At(11, 1), Green);
    QCOMPARE(picture.At(12, 8), Red);
}

void TestCanvas::clearBrushLeavesBackground()
{
    Picture picture(10, 10);
    TCanvas &canvas = picture.Canvas();
    // With a clear brush, Rectangle, Ellipse and FillRect put down no fill; only the red outlines
    // appear, and FillRect draws nothing at all.
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(1, 1, 9, 9);
    canvas.Ellipse(1, 1, 9, 9);
    canvas.FillRect(Rect(0, 0, 10, 10));
    QCOMPARE(picture.At(0, 0), White);
    // (1,1) is the rectangle's top-left corner, drawn by the pen.
    QCOMPARE(picture.At(1, 1), Red);
    QCOMPARE(picture.At(3, 3), White);
    QCOMPARE(picture.At(5, 5), White);
}

void TestCanvas::polygonClosesWithAlternateFill()
{
    Picture picture(40, 40);
    TCanvas &canvas = picture.Canvas();
    // A five-pointed star drawn in one stroke: its centre is inside twice.
    canvas.Polygon(
        QPolygon{QPoint(20, 2), QPoint(31, 36), QPoint(2, 14), QPoint(38, 14), QPoint(9, 36)});
    // The odd-even fill leaves the centre, which the star covers twice, unfilled.
    QVERIFY2(picture.At(20, 20) == White, picture.Dump().constData());
    // (20,8) lies in the top point of the star, covered once, so it is filled.
    QCOMPARE(picture.At(20, 8), Blue);
    // The closing edge, from (9, 36) back to (20, 2).
    QCOMPARE(picture.At(9, 36), Red);
    QCOMPARE(picture.At(20, 2), Red);
    // At y = 19 the closing edge is at x = 9 + 11 × 17 / 34 = 14.5, inside this 3x3 area.
    QVERIFY(picture.Count(Red, QRect(13, 18, 3, 3)) > 0);
}

// A thin outline reaches every vertex and nothing beyond the corners, also
// for slim shapes such as an arrowhead.
void TestCanvas::thinPolygonOutline()
{
    // A small triangle, a narrow arrowhead pointing right and a long slim four-sided shape.
    const QList<QPolygon> shapes = {
        QPolygon{QPoint(16, 1), QPoint(19, 6), QPoint(13, 6)},
        QPolygon{QPoint(9, 5), QPoint(4, 6), QPoint(4, 4)},
        QPolygon{QPoint(0, 0), QPoint(52, 17), QPoint(52, 33), QPoint(0, 50)}};
    for (const QPolygon &shape : shapes) {
        Picture picture(60, 60);
        picture.Canvas().Polygon(shape);
        // Unlike a single LineTo, a polygon's outline reaches every vertex, including the last.
        for (const QPoint &corner : shape)
            QVERIFY2(picture.At(corner.x(), corner.y()) == Red, picture.Dump().constData());
        const QRect box = shape.boundingRect();
        // Every pixel in the bounding box is white, red or blue, so no other colour appears there.
        QCOMPARE(picture.Count(White, box) + picture.Count(Red, box) + picture.Count(Blue, box),
                 box.width() * box.height());
        // No red or blue lies outside the bounding box.
        QCOMPARE(picture.Count(Red, QRect(0, 0, 60, 60)) + picture.Count(Blue, QRect(0, 0, 60, 60)),
                 picture.Count(Red, box) + picture.Count(Blue, box));
    }
}

void TestCanvas::polylineLeavesLastPointOut()
{
    Picture picture(10, 10);
    picture.Canvas().Polyline(QPolygon{QPoint(1, 1), QPoint(8, 1), QPoint(8, 8)});
    QCOMPARE(picture.At(1, 1), Red);
    QCOMPARE(picture.At(8, 1), Red);
    QCOMPARE(picture.At(8, 7), Red);
    QCOMPARE(picture.At(8, 8), White);
    QCOMPARE(picture.At(4, 4), White); // not closed, not filled
    // The first segment inks x 1..7 on row 1 and the second y 1..7 in column 8, leaving out (8,8):
    // 7 + 7 = 14.
    QCOMPARE(picture.Count(Red, QRect(0, 0, 10, 10)), 14);
    // Polyline leaves the pen position where it was, at (0,0).
    QCOMPARE(picture.Canvas().PenPos(), QPoint(0, 0));
}

void TestCanvas::arcRunsCounterClockwise_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    // Red pixels expected in the quarters: upper right, upper left, lower
    // left, lower right of the box.
    QTest::addColumn<QList<bool>>("quarters");

    // Arc is given left + width as its right edge, so this box is passed as (0,0,21,21) and its
    // centre is (10,10).
    const QRect box(0, 0, 21, 21);
    // From the east ray (21,10) counter-clockwise to the north ray (10,0) covers only the
    // upper-right quarter.
    QTest::newRow("right to top") << box << QPoint(21, 10) << QPoint(10, 0)
                                  << QList<bool>{true, false, false, false};
    // With the rays swapped the arc goes the long way round, through the other three quarters.
    QTest::newRow("top to right") << box << QPoint(10, 0) << QPoint(21, 10)
                                  << QList<bool>{false, true, true, true};
    // From the bottom ray counter-clockwise to the top ray passes through the right half.
    QTest::newRow("bottom to top, right half")
        << box << QPoint(10, 30) << QPoint(10, -5) << QList<bool>{true, false, false, true};
    // When the start and end rays match, the whole ellipse is drawn.
    QTest::newRow("same ray: whole ellipse")
        << box << QPoint(30, 10) << QPoint(30, 10) << QList<bool>{true, true, true, true};
    // A flat box: a ray at 45 degrees meets the ellipse near the top, not
    // where the ellipse's parameter is 45 degrees.
    QTest::newRow("flat box, rays to upper corners")
        << QRect(0, 6, 40, 9) << QPoint(30, 0) << QPoint(10, 0)
        << QList<bool>{true, true, false, false};
}

void TestCanvas::arcRunsCounterClockwise()
{
    QFETCH(QRect, box);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QList<bool>, quarters);
    Picture picture(42, 24);
    picture.Canvas().Arc(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(),
                         start.x(), start.y(), end.x(), end.y());
    // For (0,0,21,21) the centre is (10,10); for the flat box (0,6,40,9) it is (20,10).
    const int cx = box.left() + box.width() / 2;
    const int cy = box.top() + box.height() / 2;
    // Leave out the row and column through the centre, where quarters meet.
    const QList<QRect> areas{QRect(QPoint(cx + 1, 0), QPoint(41, cy - 1)),
                             QRect(QPoint(0, 0), QPoint(cx - 1, cy - 1)),
                             QRect(QPoint(0, cy + 1), QPoint(cx - 1, 23)),
                             QRect(QPoint(cx + 1, cy + 1), QPoint(41, 23))};
    const QByteArray dump = picture.Dump();
    for (int i = 0; i < 4; ++i)
        QVERIFY2((picture.Count(Red, areas[i]) > 0) == quarters[i], dump.constData());
    // An arc is outline only, so no brush pixel appears.
    QCOMPARE(picture.Count(Blue, QRect(0, 0, 42, 24)), 0);
    QVERIFY(box.contains(picture.Ink()));
}

void TestCanvas::pieIsFilled()
{
    Picture picture(22, 22);
    // The same rays as "right to top", but Pie also fills the upper-right quarter with the brush
    // and draws its two radii with the pen.
    picture.Canvas().Pie(0, 0, 21, 21, 21, 10, 10, 0);
    QCOMPARE(picture.At(14, 6), Blue);
    QCOMPARE(picture.At(6, 6), White);
    QCOMPARE(picture.At(14, 14), White);
    QCOMPARE(picture.At(10, 5), Red); // the vertical radius
    QVERIFY(QRect(0, 0, 21, 21).contains(picture.Ink()));
}

void TestCanvas::textOut_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("left"); // the area that must hold the text,
    QTest::addColumn<int>("top");  // in text widths (w) and heights (h)
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    // Anchored at (60, 60); a code n means 60 + n/10 of w or of h:
    // left/right in units of w (normal, 180) or h (90, 270), same for y.
    QTest::newRow("horizontal") << 0 << 0 << 0 << 10 << 10;
    // Orientation is in tenths of a degree, so 900 is 90°. With, say, w = 20 and h = 16 the area
    // runs from (60,40) to (76,60).
    QTest::newRow("90 degrees: upwards, cell to the right") << 900 << 0 << -10 << 10 << 0;
    QTest::newRow("180 degrees: upside down to the left") << 1800 << -10 << -10 << 0 << 0;
    QTest::newRow("270 degrees: downwards, cell to the left") << 2700 << -10 << 0 << 0 << 10;
}

void TestCanvas::textOut()
{
    QFETCH(int, orientation);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    Picture picture(120, 120);
    TCanvas &canvas = picture.Canvas();
    canvas.Font().SetColor(clRed);
    canvas.Font().SetSize(12);
    canvas.Font().SetOrientation(orientation);
    const QString text = QStringLiteral("Tg");
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);
    QVERIFY(w > 5 && h > 10);
    canvas.TextOut(60, 60, text);
    // Whatever the orientation, the pen position advances by the text width along x.
    QCOMPARE(canvas.PenPos(), QPoint(60 + w, 60));
    const bool across = orientation == 900 || orientation == 2700;
    // At 90° and 270° the text's width runs up or down the picture, so x spans are measured in h
    // and y spans in w.
    const int unitX = across ? h : w;
    const int unitY = across ? w : h;
    const QRect area(QPoint(60 + left * unitX / 10, 60 + top * unitY / 10),
                     QPoint(60 + right * unitX / 10, 60 + bottom * unitY / 10));
    const QRect ink = picture.Ink();
    QVERIFY(!ink.isEmpty());
    // One pixel of slack for the rotation's rounding.
    QVERIFY2(area.adjusted(-1, -1, 1, 1).contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                                       .arg(ink.x())
                                                                       .arg(ink.y())
                                                                       .arg(ink.width())
                                                                       .arg(ink.height())));
    // The background stays: only glyph pixels change.
    QVERIFY(picture.Count(White, area) > area.width() * area.height() / 4);
}

void TestCanvas::drawImages()
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Red);
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, Red);
    quarters.setPixel(1, 0, Blue);
    quarters.setPixel(0, 1, Green);
    quarters.setPixel(1, 1, White);

    Picture picture(20, 20);
    TCanvas &canvas = picture.Canvas();
    // The 3x2 image drawn at (1,1) covers x 1..3 and y 1..2: 6 red pixels, with (4,2) left white.
    canvas.Draw(1, 1, red);
    // The 2x2 image is stretched over the 6x6 area 10..15, so each source pixel becomes a 3x3
    // block and (16,16) stays outside.
    canvas.StretchDraw(Rect(10, 10, 16, 16), quarters);
    QCOMPARE(picture.Count(Red, QRect(0, 0, 10, 10)), 6);
    QCOMPARE(picture.At(3, 2), Red);
    QCOMPARE(picture.At(4, 2), White);
    QCOMPARE(picture.Count(Red, QRect(10, 10, 3, 3)), 9);
    QCOMPARE(picture.Count(Blue, QRect(13, 10, 3, 3)), 9);
    QCOMPARE(picture.Count(Green, QRect(10, 13, 3, 3)), 9);
    QCOMPARE(picture.At(16, 16), White);

    TBitmap bitmap(2, 2);
    bitmap.Canvas()->Brush().SetColor(clBlue);
    bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
    // Draw also takes a TBitmap, whose 2x2 blue fill lands at (17,1).
    canvas.Draw(17, 1, bitmap);
    QCOMPARE(picture.Count(Blue, QRect(17, 1, 2, 2)), 4);
}

// A widget repainting a region of several rectangles gets the image's own
// pixels in each of them and nothing outside.
void TestCanvas::drawImageIntoSeveralRectangles()
{
    // A TCanvas is made on the widget inside paintEvent and draws Image with its top-left at
    // (5,3).
    class Screen : public QWidget
    {
    public:
        QImage Image;
        void paintEvent(QPaintEvent *) override
        {
            TCanvas canvas(this);
            canvas.Draw(5, 3, Image);
        }
    };
    Screen screen;
    screen.resize(60, 140);
    screen.Image = QImage(40, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 40; ++x)
            screen.Image.setPixel(x, y, qRgb(x * 5, y * 2, 7));
    }
    // A 20-px strip along the left edge plus a 30x30 square at (30,50), so the repaint region
    // holds several rectangles.
    const QRegion region = QRegion(0, 0, 20, 140) + QRegion(30, 50, 30, 30);
    QImage shown(60, 140, QImage::Format_RGB32);
    shown.fill(White);
    // render repaints only inside the region, so every other pixel of shown stays white.
    screen.render(&shown, QPoint(), region, {});
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 60; ++x) {
            // A pixel shows the image, shifted by (5,3), only where it lies both in the image and
            // in the region.
            const bool image = x >= 5 && x < 45 && y >= 3 && y < 123;
            const QRgb expected = image && region.contains(QPoint(x, y))
                                      ? screen.Image.pixel(x - 5, y - 3)
                                      : QRgb(White);
            QVERIFY2(shown.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
}

void TestCanvas::copyRectWithinOneCanvas()
{
    Picture picture(10, 10);
    TCanvas &canvas = picture.Canvas();
    canvas.FillRect(Rect(0, 0, 2, 2));
    // The 2x2 blue source is scaled up to the 4x4 area 4..7 on the same canvas, giving 4 + 16 blue
    // pixels.
    canvas.CopyRect(Rect(4, 4, 8, 8), canvas, Rect(0, 0, 2, 2));
    QCOMPARE(picture.Count(Blue, QRect(0, 0, 10, 10)), 4 + 16);
    QCOMPARE(picture.Ink(), QRect(0, 0, 8, 8));
}

void TestCanvas::copyRectNeedsImageSource()
{
    Picture picture(4, 4);
    // A canvas with no device has no image to copy from, so CopyRect is expected to throw
    // EPaintError.
    TCanvas notAnImage(nullptr);
    QVERIFY_THROWS_EXCEPTION(
        EPaintError, picture.Canvas().CopyRect(Rect(0, 0, 2, 2), notAnImage, Rect(0, 0, 2, 2)));
}

void TestCanvas::pixels()
{
    Picture picture(5, 5);
    TCanvas &canvas = picture.Canvas();
    canvas.FillRect(Rect(0, 0, 2, 2));
    canvas.SetPixel(3, 3, clRed);
    canvas.FillRect(Rect(4, 4, 5, 5)); // drawing goes on after a pixel access
    QCOMPARE(canvas.Pixel(1, 1), clBlue);
    QCOMPARE(canvas.Pixel(3, 3), clRed);
    QCOMPARE(canvas.Pixel(4, 4), clBlue);
    QCOMPARE(canvas.Pixel(2, 2), clWhite);
    // x 5 is just outside the 5x5 image, so the read yields clNone.
    QCOMPARE(canvas.Pixel(5, 0), clNone);
    canvas.SetPixel(-1, 0, clRed); // outside: nothing
}

void TestCanvas::emptyDeviceDrawsNothing()
{
    // On a null image, drawing calls and TextOut do nothing, no painter is created and pixel reads
    // give clNone.
    QImage empty;
    TCanvas canvas(&empty);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, QStringLiteral("x"));
    QVERIFY(canvas.Painter() == nullptr);
    QCOMPARE(canvas.Pixel(0, 0), clNone);
}

void TestCanvas::pixelConversion_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("truncated");
    QTest::addColumn<int>("rounded");
    const double inf = std::numeric_limits<double>::infinity();
    // Truncation goes toward zero and rounding goes half away from zero: 2.7 gives 2 and 3, and
    // -2.5 gives -2 and -3.
    QTest::newRow("positive") << 2.7 << true << 2 << 3;
    QTest::newRow("negative") << -2.7 << true << -2 << -3;
    QTest::newRow("half up") << 2.5 << true << 2 << 3;
    QTest::newRow("half away from zero") << -2.5 << true << -2 << -3;
    // 1e7 is accepted at either end of the range, while -1e7 - 1, huge values, NaN and infinities
    // throw EPaintError.
    QTest::newRow("at the limit") << 1e7 << true << 10000000 << 10000000;
    QTest::newRow("beyond the limit") << -1e7 - 1 << false << 0 << 0;
    QTest::newRow("huge") << 1e300 << false << 0 << 0;
    QTest::newRow("NaN") << std::nan("") << false << 0 << 0;
    QTest::newRow("infinity") << inf << false << 0 << 0;
    QTest::newRow("minus infinity") << -inf << false << 0 << 0;
}

void TestCanvas::pixelConversion()
{
    QFETCH(double, value);
    QFETCH(bool, valid);
    QFETCH(int, truncated);
    QFETCH(int, rounded);
    // For a value out of range, both conversions must throw EPaintError instead of returning a
    // number.
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(EPaintError, PixelTrunc(value));
        QVERIFY_THROWS_EXCEPTION(EPaintError, PixelRound(value));
        return;
    }
    QCOMPARE(PixelTrunc(value), truncated);
    QCOMPARE(PixelRound(value), rounded);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
