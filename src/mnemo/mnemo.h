#pragma once

#include "platform/form.h"

// The live mnemonic diagram of the heavy-medium section.
class TFormMnemo : public TForm
{
    Q_OBJECT

public:
    explicit TFormMnemo(QWidget *parent = nullptr);
};
