// Showing a meter reading on the editor's level meters, from the audio thread.
#pragma once
#include "plugin/meter_feed.h"

class ZK_Application;

// Audio thread. Shows line A then line B of the reading's meter. The repaint only tries the window's
// paint lock: while a paint on another thread holds it, the screen copy is skipped (the line keeps
// its level and pixels and the next paint shows them), so the audio thread never waits.
void zk_meter_show(ZK_Application& app, const zk_meter_reading& reading);
