#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <random>

// One row of pu_data as the acquisition side writes it.
struct TPlantSample
{
    QDateTime RecMoment;
    double PLS = 0;
    double PLSZ = 0;
    double URNS = 0;
    double URNS2 = 0;
    double URKS = 0;
    double VODA1 = 0;
    double VODA2 = 0;
    double VODA22 = 0;
    double DSUS = 0;
    double NAGR = 0;
    int RAB = 0;
    int RN = 0;
    double _PLSZ = 0;
    int MAX_UKS = 0;
    int MIN_UKS = 0;
    int MAX_UNS = 0;
    int MIN_UNS = 0;
    int MAX_UNS2 = 0;
    int MIN_UNS2 = 0;
};

// The process constants the controller works with, as the plant engineers
// keep them in table setup.
struct TPlantConstants
{
    // Level alarm limits of the collectors, percent.
    double LevelHighKS = 85;
    double LevelLowKS = 15;
    double LevelHighNS = 85;
    double LevelLowNS = 15;
    double LevelHighNS2 = 85;
    double LevelLowNS2 = 15;
    // The density set-points the controller takes, kg/m3.
    double DensityMin = 1700;
    double DensityMax = 2200;
    // The level its regulator valve holds in НС2 (НС takes commands), percent.
    double LevelNS2Set = 50;

    bool operator==(const TPlantConstants &) const = default;
};

// A heavy-medium section as its controller sees it: the section stops, runs
// without coal and runs under load in random stretches; the density follows
// its set-point through the dilution valve, the collector levels are held by
// their regulator valves, the divider trims the density. Deterministic for a
// given seed and sequence of steps.
class TPlant
{
public:
    enum class TMode
    {
        Stopped,
        Idle,
        Loaded
    };

    // Points a level must come back inside its limit to clear the alarm.
    static constexpr double AlarmHysteresis = 3;
    // The controller takes a new density command after this many seconds.
    static constexpr double CommandDelaySeconds = 2;

    explicit TPlant(quint32 seed, TMode mode = TMode::Loaded);

    // Advances the process by `seconds` (1 in live running, 60 in a back-fill).
    void Step(double seconds);

    // A density command from control_vector: at once in _PLSZ, after the
    // controller's delay in PLSZ, then PLS moves toward it.
    void CommandDensity(double value, const QString &user);
    // A level command for collector НС.
    void CommandLevelNS(double value, const QString &user);

    // False, keeping the constants in force, when a pair of limits is not
    // ordered or a value is out of its range. A held density set-point
    // outside a new range moves to its nearest end.
    bool SetConstants(const TPlantConstants &constants);
    const TPlantConstants &Constants() const { return m_constants; }

    TPlantSample Sample(const QDateTime &moment) const;
    TMode Mode() const { return m_mode; }

    // Messages of the control system since the last call, for control_log.
    QStringList TakeMessages();

private:
    double Noise(double deviation);
    bool Chance(double perMinute, double seconds);
    void StepMode(double seconds);
    void SetMode(TMode mode);
    void StepLevels(double seconds);
    void CheckAlarm(const char *collector, double level, double highLimit, double lowLimit,
                    int &high, int &low);
    double DensityInRange(double value) const;

    std::mt19937 m_random;
    TPlantConstants m_constants;
    TMode m_mode;
    double m_commandDensity = 1900;
    double m_controllerDensity = 1900;
    double m_commandAge = 0;
    double m_density = 1900;
    double m_levelNSSet = 60;
    double m_levelKS = 55;
    double m_levelNS = 60;
    double m_levelNS2 = 50;
    double m_dilution = 40;
    double m_regulatorNS = 50;
    double m_regulatorNS2 = 50;
    double m_divider = 50;
    double m_load = 0;
    double m_phase = 0;
    int m_highKS = 0, m_lowKS = 0, m_highNS = 0, m_lowNS = 0, m_highNS2 = 0, m_lowNS2 = 0;
    QStringList m_messages;
};
