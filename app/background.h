#pragma once
// The full-screen background that sits behind all other windows for the
// whole run. No controls, no behaviour of its own.

#include "shell/frame/form.h"

class Background : public Form
{
public:
    Background();

protected:
    void createControls() override;
    void load() override;
};
