#include "plugin/meter_show.h"

#include "app/application.h"
#include "app/editor_layout.h"

void zk_meter_show(ZK_Application& app, const zk_meter_reading& r) {
    if (r.meter < 0 || r.meter > 3) return;
    ZK_Wid* meter = app.widgets[zk_wid_meter[r.meter]];
    if (!meter) return;
    zk_app_pal_level(meter, &app.lines[2 * r.meter], r.lineA);
    zk_app_pal_level(meter, &app.lines[2 * r.meter + 1], r.lineB);
}
