#pragma once

#include <QString>
#include <QStringView>

// A count with its noun in the Russian form the number asks for: "1 запись",
// "3 записи", "5 записей", "21 запись", "12 записей".
QString CountText(qint64 count, QStringView one, QStringView few, QStringView many);
