/*
 * Simulates the heavy-medium circuit as one TPlant: a mode that wanders at random between Loaded,
 * Idle and Stopped, a suspension density that follows the controller's set-point, the dilution and
 * divider valves, the coal load, and three collector levels with regulator valves and alarms. Step
 * advances everything by a span of seconds in a fixed order: the mode first, then the delayed
 * density command, then the density and valves, and last the levels and their alarms. Commands,
 * mode changes and alarms queue operator messages that TakeMessages hands over and clears. Sample
 * reads the state into one record without changing it.
 */
#include "plant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Clamp(double value, double low, double high)
{
    return std::clamp(value, low, high);
}

// The share of the way to its target that a first-order lag covers in a step.
double Lag(double seconds, double timeConstant)
{
    // The result is exact for any step length: two 30-second steps cover the same share as one of
    // 60, because the remainders multiply. With 60 s and a constant of 300 s, the share is 1 −
    // e^−0.2, about 0.18.
    return 1 - std::exp(-seconds / timeConstant);
}

double Round2(double value)
{
    // Keeps two decimals for the samples: 1452.376 becomes 1452.38.
    return std::round(value * 100) / 100;
}

QString Number(double value)
{
    // Up to 15 significant digits without trailing zeros, so 37.5 prints as 37.5 and 1450 as 1450.
    return QString::number(value, 'g', 15);
}

} // namespace

TPlant::TPlant(quint32 seed, TMode mode)
    : m_random(seed)
    , m_mode(mode)
{
    // A plant that starts loaded begins at the full load of 320 that Step aims for, instead of
    // ramping up to it.
    if (m_mode == TMode::Loaded)
        m_load = 320;
}

double TPlant::Noise(double deviation)
{
    // A fresh distribution is made for each draw, centred on 0. The deviation must be positive,
    // which Step's check on seconds ensures for the scaled noise.
    return std::normal_distribution<double>(0, deviation)(m_random);
}

bool TPlant::Chance(double perMinute, double seconds)
{
    // Turns a chance per minute into a chance over this step, so the rate does not depend on the
    // step length: 1/400 per minute is 0.0025 over 60 s and about 0.00004 over 1 s.
    const double p = 1 - std::pow(1 - perMinute, seconds / 60);
    return std::uniform_real_distribution<double>(0, 1)(m_random) < p;
}

void TPlant::SetMode(TMode mode)
{
    static const QString started = QStringLiteral("Пуск тяжелосредного гидроциклона");
    static const QString stopped = QStringLiteral("Останов тяжелосредного гидроциклона");
    static const QString feedOn = QStringLiteral("Подача угля на гидроциклон включена");
    static const QString feedOff = QStringLiteral("Подача угля на гидроциклон прекращена");
    if (mode == m_mode)
        return;
    // The messages follow the change from the old mode to the new one. Stopped to Loaded gives the
    // start message and then feed-on; Loaded to Stopped gives feed-off and then the stop; Loaded
    // to Idle gives only feed-off.
    if (m_mode == TMode::Stopped)
        m_messages.append(started);
    if (m_mode == TMode::Loaded)
        m_messages.append(feedOff);
    if (mode == TMode::Loaded)
        m_messages.append(feedOn);
    if (mode == TMode::Stopped)
        m_messages.append(stopped);
    m_mode = mode;
}

void TPlant::StepMode(double seconds)
{
    // Stretches of about two and a half hours under load, ten minutes without
    // coal between them, and stops of three quarters of an hour.
    switch (m_mode) {
    // The two draws are tried in turn, so the plant leaves Loaded at about 1/400 + 1/250 per
    // minute, a mean stay of about 154 minutes.
    case TMode::Loaded:
        if (Chance(1.0 / 400, seconds))
            SetMode(TMode::Stopped);
        else if (Chance(1.0 / 250, seconds))
            SetMode(TMode::Idle);
        break;
    case TMode::Idle:
        // Idle lasts about 11 minutes on average, and most Idle spells end in a return to load.
        if (Chance(1.0 / 12, seconds))
            SetMode(TMode::Loaded);
        else if (Chance(1.0 / 200, seconds))
            SetMode(TMode::Stopped);
        break;
    case TMode::Stopped:
        if (Chance(1.0 / 45, seconds))
            SetMode(TMode::Idle);
        break;
    }
}

void TPlant::CheckAlarm(const char *collector, double level, double highLimit, double lowLimit,
                        int &high, int &low)
{
    const QString name = QString::fromUtf8(collector);
    // The old states decide which messages fire: one on entering each alarm, and one when the last
    // active alarm clears.
    const int wasHigh = high;
    const int wasLow = low;
    // A few points of hysteresis keep a level on the edge from chattering.
    high = level > highLimit || (high && level > highLimit - AlarmHysteresis);
    low = level < lowLimit || (low && level < lowLimit + AlarmHysteresis);
    if (high && !wasHigh)
        m_messages.append(QStringLiteral("Уровень в сборнике %1 выше максимального").arg(name));
    if (low && !wasLow)
        m_messages.append(QStringLiteral("Уровень в сборнике %1 ниже минимального").arg(name));
    if ((wasHigh || wasLow) && !high && !low)
        m_messages.append(QStringLiteral("Уровень в сборнике %1 в норме").arg(name));
}

void TPlant::StepLevels(double seconds)
{
    const bool running = m_mode != TMode::Stopped;
    // Noise grows with the square root of the step, capped at a minute: full deviation for 60 s or
    // more, about 0.13 of it for 1 s.
    const double noise = std::sqrt(std::min(seconds, 60.0) / 60);
    // The phase completes one turn every 1800 s and is kept in [0, 2π), so long runs do not lose
    // precision.
    m_phase = std::fmod(m_phase + seconds * 2 * std::numbers::pi / 1800, 2 * std::numbers::pi);

    // КС takes the drained suspension; at a stop the circuit drains into it.
    const double targetKS = running ? 55 + 15 * std::sin(m_phase) : 80;
    // While running, the КС target swings between 40 and 70 on the half-hour wave; when stopped,
    // the level rises slowly towards 80.
    m_levelKS += (targetKS - m_levelKS) * Lag(seconds, running ? 300 : 1200) + Noise(1.5 * noise);
    // Now and then a surge from the screens.
    if (running && Chance(1.0 / 900, seconds))
        m_levelKS += 30;
    // The clamp comes after the surge, so a +30 from 85 stops at 100.
    m_levelKS = Clamp(m_levelKS, 0, 100);

    // НС and НС2 are held by their regulator valves; stopped, they sink.
    if (running) {
        // A proportional regulator acting on the level error before this step's level change: a
        // set-point of 60 and a level of 55 give 50 + 4·5 = 70 %.
        m_regulatorNS = Clamp(50 + 4 * (m_levelNSSet - m_levelNS) + Noise(2 * noise), 0, 100);
        const double setNS2 = m_constants.LevelNS2Set;
        m_regulatorNS2 = Clamp(50 + 4 * (setNS2 - m_levelNS2) + Noise(2 * noise), 0, 100);
        m_levelNS += (m_levelNSSet - m_levelNS) * Lag(seconds, 240) + Noise(1.2 * noise);
        m_levelNS2 += (setNS2 - m_levelNS2) * Lag(seconds, 240) + Noise(1.2 * noise);
        // A sudden drop of 40 points in НС happens about once in 1500 running minutes and can trip
        // the low alarm.
        if (Chance(1.0 / 1500, seconds))
            m_levelNS -= 40;
    } else {
        // When stopped, the valves read 0 and the levels sink over about half an hour towards 30
        // and 25.
        m_regulatorNS = 0;
        m_regulatorNS2 = 0;
        m_levelNS += (30 - m_levelNS) * Lag(seconds, 1800);
        m_levelNS2 += (25 - m_levelNS2) * Lag(seconds, 1800);
    }
    m_levelNS = Clamp(m_levelNS, 0, 100);
    m_levelNS2 = Clamp(m_levelNS2, 0, 100);

    const TPlantConstants &c = m_constants;
    // Alarms are judged on the clamped levels.
    CheckAlarm("КС", m_levelKS, c.LevelHighKS, c.LevelLowKS, m_highKS, m_lowKS);
    CheckAlarm("НС", m_levelNS, c.LevelHighNS, c.LevelLowNS, m_highNS, m_lowNS);
    CheckAlarm("НС2", m_levelNS2, c.LevelHighNS2, c.LevelLowNS2, m_highNS2, m_lowNS2);
}

void TPlant::Step(double seconds)
{
    // Zero, negative and NaN spans are ignored, which also keeps every Noise deviation positive.
    if (!(seconds > 0))
        return;
    StepMode(seconds);

    // A density command waits CommandDelaySeconds of simulated time before the controller takes
    // it, clamped to the range. After that the age stops counting until the next command resets
    // it, so a newer command restarts the wait and only the newest takes effect.
    if (m_commandAge < CommandDelaySeconds) {
        m_commandAge += seconds;
        if (m_commandAge >= CommandDelaySeconds)
            m_controllerDensity = DensityInRange(m_commandDensity);
    }

    const double noise = std::sqrt(std::min(seconds, 60.0) / 60);
    if (m_mode == TMode::Stopped) {
        // The magnetite settles; the controller closes its valves.
        m_density += (1700 - m_density) * Lag(seconds, 1800);
        m_dilution = 0;
        m_load += (0 - m_load) * Lag(seconds, 60);
    } else {
        // Coal brings water in: under load the density sags and the dilution
        // valve works less.
        const double sag = m_mode == TMode::Loaded ? 15 : 0;
        // The density follows the controller's value less 15 under load, with a 90 s lag.
        m_density += (m_controllerDensity - sag - m_density) * Lag(seconds, 90) + Noise(3 * noise);
        // The dilution valve opens wider as the density rises above the set-point: 30 above gives
        // 40 + 45 = 85 %.
        m_dilution = Clamp(40 + 1.5 * (m_density - m_controllerDensity) + Noise(noise), 0, 100);
        m_divider = Clamp(50 + 2.5 * (m_controllerDensity - m_density) +
                              10 * std::sin(0.7 * m_phase) + Noise(noise),
                          0, 100);
        const double load = m_mode == TMode::Loaded ? 320 : 0;
        // The load noise has a fixed deviation of 8 whatever the step length, and the load is kept
        // from going negative.
        m_load += (load - m_load) * Lag(seconds, 60) + (m_mode == TMode::Loaded ? Noise(8) : 0);
        m_load = std::max(m_load, 0.0);
    }
    // Levels and alarms come last, after this step's mode is settled.
    StepLevels(seconds);
}

double TPlant::DensityInRange(double value) const
{
    return Clamp(value, m_constants.DensityMin, m_constants.DensityMax);
}

void TPlant::CommandDensity(double value, const QString &user)
{
    // The raw command is kept and sampled as _PLSZ; the clamped value reaches the controller only
    // after the delay in Step.
    m_commandDensity = value;
    m_commandAge = 0;
    m_messages.append(QStringLiteral("Новое задание плотности суспензии: %1 кг/м3 (%2)")
                          .arg(Number(value), user));
    // When the command is out of range, a second message gives the limits and the value accepted:
    // with a maximum of 2000, a command of 2100 is taken as 2000.
    if (DensityInRange(value) != value)
        m_messages.append(
            QStringLiteral("Задание плотности суспензии вне пределов %1–%2 кг/м3, принято %3 кг/м3")
                .arg(Number(m_constants.DensityMin), Number(m_constants.DensityMax),
                     Number(DensityInRange(value))));
}

void TPlant::CommandLevelNS(double value, const QString &user)
{
    // Takes effect at once, clamped to 0–100, while the message repeats the value as given.
    m_levelNSSet = Clamp(value, 0, 100);
    m_messages.append(
        QStringLiteral("Новое задание уровня в сборнике НС: %1 % (%2)").arg(Number(value), user));
}

bool TPlant::SetConstants(const TPlantConstants &c)
{
    const auto limits = [](double high, double low) {
        // Each pair needs 0 ≤ low < high ≤ 100; NaN fails every comparison and is refused.
        return low >= 0 && high <= 100 && low < high;
    };
    const bool valid = limits(c.LevelHighKS, c.LevelLowKS) && limits(c.LevelHighNS, c.LevelLowNS) &&
                       limits(c.LevelHighNS2, c.LevelLowNS2) && c.DensityMin > 0 &&
                       c.DensityMin < c.DensityMax && std::isfinite(c.DensityMax) &&
                       c.LevelNS2Set >= 0 && c.LevelNS2Set <= 100;
    // When the constants are refused, the old ones stay in force.
    if (!valid)
        return false;
    m_constants = c;
    // The controller's current value is pulled into the new range; the stored command is left as
    // it was.
    m_controllerDensity = DensityInRange(m_controllerDensity);
    return true;
}

TPlantSample TPlant::Sample(const QDateTime &moment) const
{
    TPlantSample s;
    s.RecMoment = moment;
    s.PLS = Round2(m_density);
    // The set-points are passed on unrounded, while the measured values get two decimals.
    s.PLSZ = m_controllerDensity;
    s._PLSZ = m_commandDensity;
    s.URKS = Round2(m_levelKS);
    s.URNS = Round2(m_levelNS);
    s.URNS2 = Round2(m_levelNS2);
    s.VODA1 = Round2(m_dilution);
    s.VODA2 = Round2(m_regulatorNS);
    s.VODA22 = Round2(m_regulatorNS2);
    s.DSUS = Round2(m_divider);
    s.NAGR = Round2(m_load);
    s.RAB = m_mode != TMode::Stopped;
    s.RN = m_mode == TMode::Loaded;
    // The alarm flags go out as the 0 or 1 that CheckAlarm left.
    s.MAX_UKS = m_highKS;
    s.MIN_UKS = m_lowKS;
    s.MAX_UNS = m_highNS;
    s.MIN_UNS = m_lowNS;
    s.MAX_UNS2 = m_highNS2;
    s.MIN_UNS2 = m_lowNS2;
    return s;
}

QStringList TPlant::TakeMessages()
{
    QStringList messages;
    // Swapping hands over the messages in the order they were added and leaves the queue empty for
    // the next call.
    messages.swap(m_messages);
    return messages;
}
