#pragma once
// Typing Hungarian on an English keyboard in any box: a key-press filter that
// runs every typed character through an accent mapping before the box sees
// it, so the learner sees the letter at once, and keeps characters typed with
// Alt out of the box.

#include "text/accentkeys.h"

#include <QObject>

class QWidget;

// The standard filter uses mapAccentKey; a window with a table of its own
// passes its own function.
class AccentKeyFilter : public QObject
{
public:
    using Mapping = char16_t (*)(char16_t);
    explicit AccentKeyFilter(QObject *parent, Mapping mapping = &mapAccentKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Mapping m_mapping;
    bool m_replacing = false; // the replacement event passes straight through
};

// Makes the box map its typed keys (installs one filter owned by the box).
void installAccentKeys(QWidget *box, AccentKeyFilter::Mapping mapping = &mapAccentKey);
