// The view of an application's chain that block processing works on. The plug-in, the application's
// render tests and the chain benchmark all run the pipe through it.
#pragma once
#include "app/application.h"
#include "plugin/process_block.h"

inline zk_block_io zk_app_block_io(ZK_Application& app) {
    zk_block_io io;
    io.pipe = app.pipe;
    io.input = app.buffer(zk_buf_i);
    io.left = app.buffer(zk_buf_l);
    io.right = app.buffer(zk_buf_r);
    io.oversampled[0] = app.buffer(zk_buf_dist_over);
    io.oversampled[1] = app.buffer(zk_buf_dist_over1);
    io.fade = &app.fadeCounter;
    io.blockLength = app.blockLength;
    return io;
}
