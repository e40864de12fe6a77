/*
 * Qt Test cases for TBitmap. A new bitmap is a white 32-bit RGB image, and resizing keeps its
 * top-left pixels. Drawing through Canvas() shows up in Image() and Pixel() with no finishing
 * call. A BMP file saved and loaded back is identical, and failed loads and saves return false and
 * leave the picture unchanged. Assign copies pixels while the canvas keeps its own pen and brush.
 * Each slot builds its own bitmaps, so no state passes between cases.
 */
#include "platform/bitmap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestBitmap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPixelsAreWhite();
    void resizeKeepsTopLeft_data();
    void resizeKeepsTopLeft();
    void canvasDrawingIsSeenWithoutFinishing();
    void bmpRoundTrip();
    void failedFilesKeepThePicture();
    void assign();
};

void TestBitmap::newPixelsAreWhite()
{
    TBitmap bitmap(3, 2);
    QCOMPARE(bitmap.Width(), 3);
    QCOMPARE(bitmap.Height(), 2);
    QCOMPARE(bitmap.Image().format(), QImage::Format_RGB32);
    QCOMPARE(bitmap.Pixel(2, 1), clWhite);
    // x equals the width 3, so this read falls just outside the image and yields clNone rather
    // than a colour.
    QCOMPARE(bitmap.Pixel(3, 0), clNone);
    QVERIFY(TBitmap().Image().isNull());
}

void TestBitmap::resizeKeepsTopLeft_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TColor>("atOneOne");   // drawn red before the resize
    QTest::addColumn<TColor>("atFourFour"); // white before, or outside
    // Growing to 8x8 keeps the red 2x2 block in the corner, and (4,4) keeps the white it had in
    // the 5x5 original.
    QTest::newRow("grow") << QSize(8, 8) << clRed << clWhite;
    // Shrinking to 2x3 keeps (1,1) inside the red block, while (4,4) now lies outside and reads
    // clNone.
    QTest::newRow("shrink") << QSize(2, 3) << clRed << clNone;
    // A width of 0 leaves no pixels at all, so both reads are out of range.
    QTest::newRow("empty") << QSize(0, 5) << clNone << clNone;
}

void TestBitmap::resizeKeepsTopLeft()
{
    QFETCH(QSize, size);
    QFETCH(TColor, atOneOne);
    QFETCH(TColor, atFourFour);
    TBitmap bitmap(5, 5);
    bitmap.Canvas()->Brush().SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap.SetSize(size.width(), size.height());
    QCOMPARE(bitmap.Pixel(1, 1), atOneOne);
    QCOMPARE(bitmap.Pixel(4, 4), atFourFour);
    // The canvas goes on drawing on the new picture with the same brush.
    bitmap.SetSize(6, 6);
    // After the resizes the canvas is expected to draw on the new 6x6 image, using the red brush
    // set before the first SetSize; in the "empty" row nothing red survives, so only this fill can
    // make (5,5) red.
    bitmap.Canvas()->FillRect(Rect(5, 5, 6, 6));
    QCOMPARE(bitmap.Pixel(5, 5), clRed);
}

void TestBitmap::canvasDrawingIsSeenWithoutFinishing()
{
    TBitmap bitmap(4, 4);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Brush().SetColor(clBlue);
    canvas->FillRect(Rect(0, 0, 2, 4));
    // Rect(0,0,2,4) covers x 0..1 and y 0..3, so (1,3) is the last filled pixel; it is read
    // straight from Image() right after drawing.
    QCOMPARE(bitmap.Image().pixel(1, 3), qRgb(0, 0, 255));
    canvas->FillRect(Rect(2, 0, 4, 4)); // and drawing goes on afterwards
    QCOMPARE(bitmap.Pixel(3, 3), clBlue);
}

void TestBitmap::bmpRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    TBitmap bitmap(7, 5);
    bitmap.Canvas()->Pen().SetColor(RGBColor(10, 200, 30));
    // With a 1-px pen the outline covers x 1..5 and y 1..3, so (5,3), checked after loading, is
    // its bottom-right corner.
    bitmap.Canvas()->Rectangle(1, 1, 6, 4);
    bitmap.SetPixel(0, 4, clNavy);
    QVERIFY(bitmap.SaveToFile(path));

    TBitmap loaded;
    QVERIFY(loaded.LoadFromFile(path));
    QCOMPARE(loaded.Width(), 7);
    QCOMPARE(loaded.Height(), 5);
    QCOMPARE(loaded.Image().format(), QImage::Format_RGB32);
    // Comparing whole images checks the size, the format and every pixel after the round trip.
    QCOMPARE(loaded.Image(), bitmap.Image());
    QCOMPARE(loaded.Pixel(5, 3), RGBColor(10, 200, 30));
    QCOMPARE(loaded.Pixel(0, 4), clNavy);
}

void TestBitmap::failedFilesKeepThePicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("not-a-picture.bmp"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file begins with the two bytes of a BMP header, but the rest cannot be read as a bitmap.
    file.write("BM but not really a bitmap");
    file.close();

    TBitmap bitmap(2, 2);
    bitmap.SetPixel(0, 0, clRed);
    // A missing file and a malformed file both fail, and the checks below show the 2x2 picture
    // with its red pixel survives both.
    QVERIFY(!bitmap.LoadFromFile(dir.filePath(QStringLiteral("missing.bmp"))));
    QVERIFY(!bitmap.LoadFromFile(text));
    QCOMPARE(bitmap.Width(), 2);
    QCOMPARE(bitmap.Pixel(0, 0), clRed);
    QVERIFY(!bitmap.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.bmp"))));
    // A bitmap with a null image has nothing to save, so saving fails.
    QVERIFY(!TBitmap().SaveToFile(dir.filePath(QStringLiteral("empty.bmp"))));
}

void TestBitmap::assign()
{
    TBitmap source(3, 3);
    source.Canvas()->Brush().SetColor(clGreen);
    source.Canvas()->FillRect(Rect(0, 0, 3, 3));
    TBitmap copy;
    copy.Canvas()->Brush().SetColor(clRed);
    copy.Assign(source);
    // Assigning a bitmap to itself must leave its pixels and size as they were.
    copy.Assign(copy);
    QCOMPARE(copy.Width(), 3);
    QCOMPARE(copy.Pixel(2, 2), clGreen);
    QCOMPARE(copy.Canvas()->Brush().Color(), clRed); // the tools stay
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.fill(qRgb(0, 0, 255));
    // An ARGB32 source is converted to RGB32 on Assign, and its qRgb(0,0,255) then reads as
    // clBlue.
    copy.Assign(argb);
    QCOMPARE(copy.Image().format(), QImage::Format_RGB32);
    QCOMPARE(copy.Pixel(0, 0), clBlue);
}

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
