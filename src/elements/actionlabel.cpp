/*
 * Clicks on the label run the bound command; captions arrive through SetCaption.
 */
#include "elements/actionlabel.h"

TActionLabel::TActionLabel(QWidget *parent)
    : TLabel(parent)
    , m_link(this, [this](const QString &caption) { SetCaption(caption); })
{
    connect(this, &TLabel::Click, &m_link, &TActionLink::Execute);
}
