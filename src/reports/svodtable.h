#pragma once

#include "platform/form.h"

// Hours of work of the hydrocyclone section per shift, day and month.
class TFormSvodTable : public TForm
{
    Q_OBJECT

public:
    explicit TFormSvodTable(QWidget *parent = nullptr);
};
