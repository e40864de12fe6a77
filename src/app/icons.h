#pragma once

#include <QPixmap>

// The 64 x 32 pictures of the tool bar and the start menu.
enum class ActionPicture
{
    MainMenu,
    Mnemo,
    GraphParams,
    GraphLevels,
    GraphDivider,
    WorkLog,
    SvodTable,
    Print,
    About,
};

QPixmap DrawActionPicture(ActionPicture picture);
