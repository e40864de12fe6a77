#pragma once

#include <QDialog>

class QTimer;

// The About window: the product's name with its shadow, the developer's
// details and the version; it fades in each time it opens.
class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);

    QTimer *TimerShow = nullptr;
    // The window's opacity, 0 (transparent) to 255.
    int AlphaBlendValue() const { return m_alpha; }

    void TimerShowTimer();

protected:
    void showEvent(QShowEvent *event) override; // FormShow

private:
    void SetAlphaBlendValue(int alpha);

    int m_alpha = 255;
};
