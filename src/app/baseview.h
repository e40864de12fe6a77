#pragma once

#include "platform/form.h"

// Browse window of the stored process samples.
class TFormBaseView : public TForm
{
    Q_OBJECT

public:
    explicit TFormBaseView(QWidget *parent = nullptr);
};
