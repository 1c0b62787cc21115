#include "plugin/meter_show.h"

#include "app/application.h"
#include "app/widget_slots.h"

void zk_meter_show(ZK_Application& app, const zk_meter_reading& r) {
    static constexpr int32_t slots[4] = {zk_slot::meterBands, zk_slot::meterLimiter, zk_slot::meterDrive,
                                         zk_slot::meterOutput};
    if (r.meter < 0 || r.meter > 3) return;
    ZK_Wid* meter = app.widgets[slots[r.meter]];
    if (!meter) return;
    zk_app_pal_level(meter, &app.lines[2 * r.meter], r.lineA);
    zk_app_pal_level(meter, &app.lines[2 * r.meter + 1], r.lineB);
}
