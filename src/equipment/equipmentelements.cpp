#include "equipment/equipmentelements.h"

#include "equipment/anitrans.h"
#include "equipment/columnmixer.h"
#include "equipment/ebm.h"
#include "equipment/flake.h"
#include "equipment/gflake.h"
#include "equipment/pandus.h"
#include "equipment/skat.h"
#include "equipment/valve.h"
#include "equipment/watercircle.h"
#include "equipment/watermeo.h"

#include "elements/factory.h"

void RegisterEquipmentElements()
{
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
}
