#pragma once
// Typing Hungarian on an English keyboard: nine US punctuation keys (and 0),
// plain and shifted, give the accented vowels. The substitution happens before
// the box inserts the character, so the learner sees the letter at once.

#include <QObject>
#include <QString>
#include <QtGlobal>

class QWidget;

// Replaces the code of one typed character by its accented letter, if the
// table has it; every other code passes unchanged.
void MapAccentKey(qint16 &KeyAscii);

// The legend shown by each exercise window's Char button.
QString accentLegendText();

// A key-press filter that runs every typed character through a mapping before
// the box sees it, and keeps characters typed with Alt out of the box. The standard one uses MapAccentKey; a window with a table of
// its own passes its own function.
class AccentKeyFilter : public QObject
{
public:
    using Mapping = void (*)(qint16 &);
    explicit AccentKeyFilter(QObject *parent, Mapping mapping = &MapAccentKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Mapping m_mapping;
    bool m_replacing = false; // the replacement event passes straight through
};

// Makes the box map its typed keys (installs one filter owned by the box).
void installAccentKeys(QWidget *box, AccentKeyFilter::Mapping mapping = &MapAccentKey);
