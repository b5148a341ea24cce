/*
 * Types a text as a press and a release for each character, both carrying the character itself.
 */
#include "typing.h"

#include <QTest>
#include <QWidget>

void typeText(QWidget *box, const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A letter such as á takes the code of its capital, U+00C1, which is Key_Aacute; ASCII
        // digits and marks use their own code.
        Qt::Key key = (u >= u'a' && u <= u'z') ? Qt::Key(Qt::Key_A + (u - u'a'))
                    : (u < 0x80 && u >= 0x20) ? Qt::Key(u)
                    : Qt::Key(c.toUpper().unicode());
        const Qt::KeyboardModifiers modifiers = (c.isUpper() && u < 0x80) ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, box, key, QString(c), modifiers);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(c), modifiers);
    }
}

void pressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}
