/*
 * Maps a reading's meter number to one widget and two adjacent lines, dropping numbers outside
 * 0..3.
 */
#include "plugin/meter_show.h"

#include "app/application.h"
#include "app/editor_layout.h"

void zk_meter_show(ZK_Application& app, const zk_meter_reading& r) {
    if (r.meter < 0 || r.meter > 3) return;
    auto* meter = static_cast<ZK_Wid_Pal*>(app.widgets[zk_wid_meter[r.meter]]);
    if (!meter) return;
    ZK_Wid_Pal::m_ln(meter, ZK_value::pointer(&app.lines[2 * r.meter]));
    meter->levelNoWait(r.lineA);
    ZK_Wid_Pal::m_ln(meter, ZK_value::pointer(&app.lines[2 * r.meter + 1]));
    meter->levelNoWait(r.lineB);
}
