#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A window's elements as data, read from a text such as
//
//     # the collector КС and its level
//     TPanel PanelKS
//         Bounds = 10, 20, 120, 200
//         Color = clBlack
//     TOutField OutField_URKS in PanelKS
//         Bounds = 4, 150, 60, 20
//         OutFormat = "###0 %"
//         Font.Style = [fsBold]
//         Tag = 100
//
// An element starts at the beginning of a line: class, name and optionally
// "in" and the name of its parent (an element given earlier). Its property
// lines follow, indented: "Name = value", where the name may reach into an
// owned object ("Pen.Width"). A value is a number, an identifier (a colour,
// a constant, True or False, another element's name), a string in double
// quotes ("" inside stands for one quote), a list in brackets (items
// separated by commas, which may run over several lines), or several
// values separated by commas (Bounds). "#" starts a comment line.

struct TLayoutValue
{
    enum TKind
    {
        Number,
        Identifier,
        String,
        List
    };
    TKind Kind = Number;
    // The text of a number, an identifier or a string (without quotes).
    QString Text;
    // The items of a list or of a comma-separated value.
    QList<TLayoutValue> Items;
};

struct TLayoutProperty
{
    int Line = 0;
    QString Name;
    // One value, or a List of the comma-separated values.
    TLayoutValue Value;
    // The value as written, for messages.
    QString Source;
};

struct TLayoutElement
{
    int Line = 0;
    QString ClassName;
    QString Name;
    QString Parent;
    QList<TLayoutProperty> Properties;
};

// Reads a layout text. A line that cannot be read is reported ("строка N:
// ...") and skipped with the property or element it belongs to; the rest is
// still read.
QList<TLayoutElement> ParseLayout(const QString &text, QStringList &errors);
