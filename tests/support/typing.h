#pragma once
// Typing into real boxes as a learner does, key by key. Qt Test's own
// keyClicks aborts on Hungarian letters, so characters outside ASCII go in as
// key events carrying the text.

#include <QString>

class QWidget;

void typeText(QWidget *box, const QString &text);
void pressEnter(QWidget *widget);
