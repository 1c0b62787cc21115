// ZK_Dlg_File: the file dialog that the application keeps, on the layer the build selects.
#pragma once
#include "ZK/gui/dlg_file_base.h"
#include "zk_dlg_file_layer.h"

class ZK_Dlg_File : public ZK_Dlg_File_Layer {
public:
    ZK_Dlg_File(ZK_Win* owner, const char* filter) : ZK_Dlg_File_Layer(owner, filter) {}
};
