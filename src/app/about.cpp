/*
 * Builds the About dialog in code as a fixed-size teal window. It holds the product name drawn
 * twice for a shadow, a white block of details ending in the version, and a Close button that
 * rejects the dialog. Each time the window is shown, its opacity is set to zero and a 100 ms timer
 * raises it in steps of 20 until it is fully opaque, then stops. m_alpha keeps the current
 * opacity, so each tick steps from the value the last one set.
 */
#include "app/about.h"

#include "platform/color.h"
#include "platform/font.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Both copies of the name share this bold Times New Roman font and centred alignment and differ
// only in colour and bounds; the label is parented, so the dialog owns it and the caller may
// ignore the returned pointer.
QLabel *NameLabel(QWidget *parent, const char *name, TColor color, const QRect &bounds)
{
    auto *label = new QLabel(QStringLiteral("Kestal-Vastrel"), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetHeight(-37);
    font.SetStyle(fsBold);
    label->setFont(font.ToQFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(color));
    label->setPalette(palette);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("О программе  \"Kestal-Vastrel\""));
    setFixedSize(546, 277);
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, ColorToQColor(clTeal));
    setPalette(teal);

    // The black copy is painted first, a little to the right and lower: the
    // aqua copy over it shows it as a shadow.
    NameLabel(this, "LabelShadow", clBlack, QRect(21, 4, 509, 48));
    // Created second, so it is stacked above the shadow copy; its wider bounds centre the name
    // over the whole window width.
    NameLabel(this, "LabelName", clAqua, QRect(0, 0, 546, 48));

    auto *details = new QLabel(this);
    details->setObjectName(QStringLiteral("LabelDetails"));
    details->setGeometry(10, 62, 526, 160);
    details->setAlignment(Qt::AlignCenter);
    details->setWordWrap(true);
    details->setText(
        QStringLiteral("Система контроля и управления\nтяжелосредной секцией углеобогащения\n"
                       "Рабочее место оператора\n\nВерсия " VASTREL_VERSION));
    TFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetHeight(-21);
    details->setFont(font.ToQFont());
    QPalette white = details->palette();
    white.setColor(QPalette::WindowText, ColorToQColor(clWhite));
    details->setPalette(white);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("ButClose"));
    close->setGeometry(223, 236, 100, 30);
    close->setDefault(true);
    // The button only rejects; the dialog returns no other result.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    TimerShow = new QTimer(this);
    TimerShow->setObjectName(QStringLiteral("TimerShow"));
    TimerShow->setInterval(100);
    connect(TimerShow, &QTimer::timeout, this, &TFormAbout::TimerShowTimer);

    // Centred on the primary screen's size; when there is no primary screen the window keeps the
    // position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Resetting to 0 on every show makes the fade repeat each time the dialog opens, not only the
    // first.
    SetAlphaBlendValue(0);
    TimerShow->start();
}

void TFormAbout::TimerShowTimer()
{
    // 20, 40, ... 240, then fully opaque: about 1.3 s.
    if (m_alpha < 236) {
        SetAlphaBlendValue(m_alpha + 20);
        return;
    }
    // From 240 the next step would give 260, past 255, so the last tick sets full opacity instead
    // and stops the timer.
    SetAlphaBlendValue(255);
    TimerShow->stop();
}

void TFormAbout::SetAlphaBlendValue(int alpha)
{
    m_alpha = alpha;
    // Qt takes opacity as 0.0 to 1.0, so 255 maps to fully opaque and, for example, 120 gives
    // about 0.47.
    setWindowOpacity(alpha / 255.0);
}
