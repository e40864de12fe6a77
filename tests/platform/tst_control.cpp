// Classic controls: graphic controls under windowed siblings, clicks, the
// panel's picture and the label's text and size.
#include "platform/control.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QMouseEvent>
#include <QtTest>

#include <functional>

namespace {

// Lists the widget children in the order Qt keeps them, which for widgets is the stacking order,
// bottom first.
QList<QWidget *> StackOrder(const QWidget &parent)
{
    QList<QWidget *> order;
    for (QObject *child : parent.children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            order.append(widget);
    }
    return order;
}

void ClickAt(QWidget *widget, QPoint press, QPoint release)
{
    // Press and release go straight to the widget through sendEvent, so the control need not be
    // shown, and the release point may lie outside the widget to test a drag off it.
    QMouseEvent down(QEvent::MouseButtonPress, press, widget->mapToGlobal(press), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, release, widget->mapToGlobal(release),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QApplication::sendEvent(widget, &up);
}

QImage Picture(QWidget &widget, TColor background = clFuchsia)
{
    // The fill is a colour no control here uses, so it shows wherever the widget paints nothing.
    // render gets only DrawChildren, so Qt adds no window background and every other pixel comes
    // from the control itself.
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(ColorToQColor(background));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever the order of creation, windowed controls lie above graphic
    // ones, and each kind keeps its creation order.
    void graphicControlsStayBelowWindowedOnes()
    {
        // Graphic and windowed controls are created in turn, and graphic2 gets its parent only
        // after construction, so both paths must land below the panels.
        QWidget parent;
        auto *panel1 = new TPanel(&parent);
        auto *graphic1 = new TGraphicControl(&parent);
        auto *panel2 = new TPanel(&parent);
        auto *label = new TLabel(&parent);
        auto *graphic2 = new TGraphicControl;
        graphic2->setParent(&parent);
        QCOMPARE(StackOrder(parent), (QList<QWidget *>{graphic1, label, graphic2, panel1, panel2}));
    }

    void clickNeedsPressAndReleaseInside()
    {
        TGraphicControl graphic;
        TPanel panel;
        graphic.resize(20, 20);
        panel.resize(20, 20);
        QSignalSpy graphicClicks(&graphic, &TGraphicControl::Click);
        QSignalSpy panelClicks(&panel, &TPanel::Click);
        // On a 20×20 widget the pixels run from 0 to 19: (19,19) is still inside, while (20,5) and
        // (25,6) are outside, so each control counts exactly one click.
        ClickAt(&graphic, {5, 5}, {6, 6});
        ClickAt(&graphic, {5, 5}, {25, 6}); // released outside
        ClickAt(&panel, {5, 5}, {19, 19});
        ClickAt(&panel, {5, 5}, {20, 5});
        QCOMPARE(graphicClicks.size(), 1);
        QCOMPARE(panelClicks.size(), 1);
    }

    void panelPicture()
    {
        TPanel panel;
        panel.resize(30, 20);
        panel.SetColor(clNavy);
        QImage image = Picture(panel);
        // Raised: light top-left edge, dark bottom-right edge, colour inside.
        QCOMPARE(QColorToColor(image.pixelColor(0, 0)),
                 QColorToColor(ColorToQColor(clBtnHighlight)));
        // Both sides go through QColorToColor, so the expected system colour meets the same
        // conversion as the pixel read from the image.
        QCOMPARE(QColorToColor(image.pixelColor(29, 19)),
                 QColorToColor(ColorToQColor(clBtnShadow)));
        QCOMPARE(QColorToColor(image.pixelColor(15, 10)), clNavy);

        // Without the outer bevel, the panel colour fills right out to the corner.
        panel.SetBevelOuter(bvNone);
        image = Picture(panel);
        QCOMPARE(QColorToColor(image.pixelColor(0, 0)), clNavy);

        panel.SetCaption(QStringLiteral("КС"));
        panel.Font()->SetColor(clYellow);
        image = Picture(panel);
        // Any pixel on row 10 that is not navy counts as drawn text.
        bool text = false;
        for (int x = 0; x < 30; ++x)
            text = text || QColorToColor(image.pixelColor(x, 10)) != clNavy;
        QVERIFY(text);
    }

    void labelSizeAndText()
    {
        QWidget parent;
        auto *label = new TLabel(&parent);
        // A single & is dropped from the shown text and a doubled && shows one &. With AutoSize
        // on, the label sizes itself to its text and grows with a longer caption.
        label->SetCaption(QStringLiteral("НС&2"));
        QCOMPARE(label->ShownText(), QStringLiteral("НС2"));
        const QSize automatic = label->size();
        QVERIFY(automatic.width() > 10 && automatic.height() > 5);

        label->SetCaption(QStringLiteral("НС2 и КС"));
        QVERIFY(label->width() > automatic.width());

        // Once AutoSize is off, a new caption leaves the size set by resize.
        label->SetAutoSize(false);
        label->resize(100, 40);
        label->SetCaption(QStringLiteral("A && B"));
        QCOMPARE(label->size(), QSize(100, 40));
        QCOMPARE(label->ShownText(), QStringLiteral("A & B"));
    }

    // A transparent label shows its parent's picture around its text.
    void transparentLabel()
    {
        TLabel label;
        label.SetAutoSize(false);
        label.resize(40, 20);
        label.SetColor(clNavy);
        // The far corner lies outside the text: opaque, it shows the label colour; transparent, it
        // shows the fuchsia fill laid down by Picture.
        QCOMPARE(QColorToColor(Picture(label).pixelColor(39, 19)), clNavy);
        label.SetTransparent(true);
        QCOMPARE(QColorToColor(Picture(label).pixelColor(39, 19)), clFuchsia);
    }

    // The label keeps its text as drawn between repaints; every change that
    // moves or recolours the text shows at once.
    void labelTextFollowsEveryChange_data()
    {
        QTest::addColumn<std::function<void(TLabel &)>>("change");
        using Change = std::function<void(TLabel &)>;
        QTest::newRow("caption") << Change([](TLabel &l) { l.SetCaption(QStringLiteral("НС2")); });
        QTest::newRow("font colour") << Change([](TLabel &l) { l.Font()->SetColor(clLime); });
        QTest::newRow("font size") << Change([](TLabel &l) { l.Font()->SetSize(14); });
        QTest::newRow("alignment") << Change([](TLabel &l) { l.SetAlignment(taRightJustify); });
        QTest::newRow("layout") << Change([](TLabel &l) { l.SetLayout(tlBottom); });
        QTest::newRow("disabled") << Change([](TLabel &l) { l.setEnabled(false); });
        QTest::newRow("word wrap in a narrower box") << Change([](TLabel &l) {
            l.SetWordWrap(true);
            l.resize(30, 40);
        });
    }

    void labelTextFollowsEveryChange()
    {
        QFETCH(std::function<void(TLabel &)>, change);
        TLabel label;
        label.SetAutoSize(false);
        label.resize(60, 40);
        label.SetTransparent(true);
        label.Font()->SetColor(clRed);
        label.SetCaption(QStringLiteral("КС 1"));
        // Two pictures taken before any change must match, so a difference afterwards comes from
        // the change and not from drawing that varies.
        const QImage before = Picture(label);
        QCOMPARE(Picture(label), before);
        change(label);
        QVERIFY(Picture(label) != before);
    }
};

QTEST_MAIN(TestControl)
#include "tst_control.moc"
