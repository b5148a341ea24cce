#pragma once
// The full-screen background that sits behind all other windows for the
// whole run. No controls, no behaviour of its own.

#include "shell/form.h"

class hatter : public Form
{
public:
    hatter();

protected:
    void createControls() override;
    void Form_Load() override;
};
