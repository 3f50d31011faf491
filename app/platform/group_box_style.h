// group_box_style.h - the classic group box: its caption sits on the frame's top line.
#pragma once

class QGroupBox;

namespace norvane {

// Draws box the way the program's windows were designed: an etched frame whose top line runs
// through the middle of the caption, the caption cut into that line near the left edge. The frame
// so encloses all of the box below the caption's middle, and the box's contents rectangle is the
// inside of that frame: a control at the designed place sits inside the frame, not on its edge.
// Checkable boxes keep the platform's look.
void UseClassicFrame(QGroupBox* box);

} // namespace norvane
