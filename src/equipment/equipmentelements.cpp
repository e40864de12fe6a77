/*
 * Makes the equipment element classes creatable by name: each class is registered with the element
 * factory under a string spelled exactly as its own class name.
 */
#include "equipment/equipmentelements.h"

#include "equipment/anitrans.h"
#include "equipment/bladewheel.h"
#include "equipment/columnmixer.h"
#include "equipment/conusbox.h"
#include "equipment/densmeter.h"
#include "equipment/ebm.h"
#include "equipment/fan.h"
#include "equipment/flake.h"
#include "equipment/gflake.h"
#include "equipment/mixer.h"
#include "equipment/pandus.h"
#include "equipment/pullout.h"
#include "equipment/separator.h"
#include "equipment/shlambox.h"
#include "equipment/skat.h"
#include "equipment/termoscale.h"
#include "equipment/transporter.h"
#include "equipment/valve.h"
#include "equipment/watercircle.h"
#include "equipment/waterbox.h"
#include "equipment/watermeo.h"

#include "elements/factory.h"

void RegisterEquipmentElements()
{
    // One class is registered for each equipment header included above, so adding an element type
    // takes both its include and a line here naming it.
    RegisterElementClass<TAniTrans>("TAniTrans");
    RegisterElementClass<TColumnMixer>("TColumnMixer");
    RegisterElementClass<TEBM>("TEBM");
    RegisterElementClass<TValve>("TValve");
    RegisterElementClass<TWaterMEO>("TWaterMEO");
    RegisterElementClass<TFlake>("TFlake");
    RegisterElementClass<TGFlake>("TGFlake");
    RegisterElementClass<TWaterCircle>("TWaterCircle");
    RegisterElementClass<TPandus>("TPandus");
    RegisterElementClass<TSkat>("TSkat");
    RegisterElementClass<TBladeWheel>("TBladeWheel");
    RegisterElementClass<TMixer>("TMixer");
    RegisterElementClass<TFan>("TFan");
    RegisterElementClass<TConusBox>("TConusBox");
    RegisterElementClass<TSeparator>("TSeparator");
    RegisterElementClass<TWaterBox>("TWaterBox");
    RegisterElementClass<TShlamBox>("TShlamBox");
    RegisterElementClass<TPullOut>("TPullOut");
    RegisterElementClass<TTransporter>("TTransporter");
    RegisterElementClass<TDensMeter>("TDensMeter");
    RegisterElementClass<TTermoScale>("TTermoScale");
}
