#pragma once
// The codes of the drawing-command state machine that the view's mouse modes share.
enum CommandState {
    CMD_IDLE = 0,
    CMD_DYNAMIC_ZOOM = 1,
    CMD_WINDOW_ZOOM = 2,
    CMD_PAN = 3,
    CMD_ORBIT = 5,
};
