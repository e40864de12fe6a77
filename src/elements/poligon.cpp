#include "elements/poligon.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"


TPoligon::TPoligon(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(100, 100);
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    m_brush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    m_pointList.Assign(
        QStringList{QStringLiteral("50; 0"), QStringLiteral("0; 100"), QStringLiteral("100; 100")});
    Watch(m_brush);
    Watch(m_pen);
    Watch(m_pointList);
    RefrshPointList();
}

void TPoligon::SetXFlip(bool flip)
{
    if (flip == m_xFlip)
        return;
    m_xFlip = flip;
    StyleChanged();
}

void TPoligon::StyleChanged()
{
    RefrshPointList();
    update();
}

void TPoligon::RefrshPointList()
{
    const QStringList &lines = m_pointList.Lines();
    if (lines.size() < 3) {
        m_count = 0;
        m_faultyLines.clear();
        return;
    }
    if (lines.size() > MaxPoints) {
        ReportFault(lines, QStringLiteral("Слишком большое количество точек!"));
        return;
    }
    // Into temporaries first: a faulty line must not leave a mix of old and
    // new corners behind.
    std::array<double, MaxPoints> xs;
    std::array<double, MaxPoints> ys;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype separator = line.indexOf(QLatin1Char(';'));
        double x = 0;
        double y = 0;
        if (separator <= 0 || !TryStrToFloat(line.left(separator), x) ||
            !TryStrToFloat(line.mid(separator + 1), y)) {
            ReportFault(lines, QStringLiteral("Правильно указываете координаты точек.\n\r"));
            return;
        }
        xs[i] = m_xFlip ? 100 - x : x;
        ys[i] = y;
    }
    m_x = xs;
    m_y = ys;
    m_count = int(lines.size());
    m_faultyLines.clear();
}

void TPoligon::ReportFault(const QStringList &lines, const QString &message)
{
    if (lines == m_faultyLines)
        return;
    // Remembered before the modal box runs its event loop, which may bring
    // the next change and parse.
    m_faultyLines = lines;
    ShowError(message);
}

QPolygon TPoligon::Corners() const
{
    QPolygon corners;
    for (int i = 0; i < m_count; ++i)
        corners.append(
            QPoint(PixelTrunc(width() * m_x[i] * 0.01), PixelTrunc(height() * m_y[i] * 0.01)));
    return corners;
}

void TPoligon::Paint(TCanvas &canvas)
{
    const QPolygon corners = Corners();
    if (corners.isEmpty())
        return;
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    canvas.Polygon(corners);
}

bool TPoligon::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
    });
}

bool TPoligon::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
    });
}
