#include "shell/voice/desktop.h"

#include "shell/controls/widgets.h"
#include "shell/voice/speech.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTextDocument>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Back from a message box, the window is active again only once the window
// manager has handed it the keyboard. Until then a screen reader knows no
// focus and no window (it drops both when a box closes), and it fails on a
// change to the box that had the focus: the caller's next steps wait, for a
// second at most (a desktop without a window manager never activates it).
void awaitActive(QWidget *parent)
{
    QWidget *window = parent ? parent->window() : nullptr;
    if (!window || !window->isVisible() || window->isActiveWindow())
        return;
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    QObject::connect(qApp, &QApplication::focusChanged, &wait, [&] {
        if (window->isActiveWindow())
            wait.quit();
    });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &wait, [&] {
        if (window->isActiveWindow())
            wait.quit();
    });
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

// The detail under a message's text. A screen reader is given the same
// words without the marking, as the label's name; the box's name holds them
// too (boxName). Returns those words.
QString showDetail(QMessageBox &box, const QString &detail)
{
    if (detail.isEmpty())
        return {};
    box.setInformativeText(detail);
    QTextDocument document;
    document.setHtml(detail);
    const QString words = document.toPlainText();
    if (auto *label = box.findChild<QLabel *>(u"qt_msgbox_informativelabel"_s)) {
        label->setTextFormat(Qt::RichText);
        label->setAccessibleName(words);
    }
    return words;
}

// What a reader names a box by: its message, and the detail's lines after
// it on the same line, each ended as a sentence ("The correct solution
// is:ültök. Right form: ültök. Your answer: ültok. You wrote ..."). A braille
// display shows a box by its name and role alone, never the labels in it;
// a line break would reach the display as a character it cannot show.
QString boxName(const QString &text, const QString &detailWords)
{
    if (detailWords.trimmed().isEmpty())
        return text;
    QString name;
    for (QString line : text.split(u'\n') + detailWords.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!line.endsWith(u'.') && !line.endsWith(u'!') && !line.endsWith(u'?') && !line.endsWith(u':'))
            line += u'.';
        name += (name.isEmpty() ? QString() : u" "_s) + line;
    }
    return name;
}

class SystemDesktop final : public Desktop
{
public:
    SystemDesktop()
    {
        // Seeded once, from the clock and the system's entropy: reseeding from
        // the clock before each draw would repeat draws made within one tick.
        std::random_device device;
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::seed_seq seed{static_cast<std::uint64_t>(device()), static_cast<std::uint64_t>(device()),
                           static_cast<std::uint64_t>(ticks)};
        m_generator.seed(seed);
    }

    void message(QWidget *parent, MessageIcon icon, const QString &title, const QString &text,
                 const QString &detail = {}) override
    {
        QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning,
                        title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        const QString detailWords = showDetail(box, detail);
        // Our own vector art at the screen's pixel ratio: the style's bitmaps
        // would be blown up, blurred, on a scaled screen.
        const QWidget *shownOn = parent ? parent : &box;
        box.setIconPixmap(messageIcon(icon, box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box),
                                      shownOn->devicePixelRatioF()));
        // A reader names the box by its message and its detail, so a braille
        // display shows both with the box (it shows a box's name and role),
        // and two boxes in a row differ to it (alike in name, role and place,
        // the second would be taken for the first and not read). The title
        // stays for the eye; the icon says what kind of message this is.
        box.setAccessibleName(boxName(text, detailWords));
        if (auto *iconLabel = box.findChild<QLabel *>(u"qt_msgboxex_icon_label"_s))
            iconLabel->setAccessibleName(icon == MessageIcon::Information ? u"Information"_s
                                                                          : u"Warning"_s);
        // A box sized to a short text would cut its title short, and the
        // title says which exercise speaks: leave room for all of it.
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + 140;
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        box.exec();
        awaitActive(parent);
    }

    void beep() override { QApplication::beep(); }

    bool keepOnTop(QWidget *window, bool on) override
    {
        if (!window || !window->isWindow())
            return false;
        Qt::WindowFlags flags = window->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        if (QWindow *handle = window->windowHandle()) {
            // Switching the native window's flag avoids re-creating it (a visible
            // flicker on X11); the widget's copy of the flags is kept in step.
            window->overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
        if (on && window->isVisible())
            window->raise();
        return true;
    }

    void endProgram() override { QCoreApplication::exit(0); }

    double random() override { return m_uniform(m_generator); }

    SpeechStart startSpeaking(std::function<void()> failedLater) override
    {
        m_speechFailed = std::move(failedLater);
        // The client library is linked, but nothing of it runs before this.
        if (!m_speaker) {
            m_speaker = std::make_unique<HungarianSpeaker>();
            QObject::connect(m_speaker.get(), &HungarianSpeaker::failed, m_speaker.get(), [this] {
                if (m_speechFailed)
                    m_speechFailed();
            });
        }
        return m_speaker->start() ? SpeechStart::Started : SpeechStart::Unavailable;
    }

    void say(const QString &hungarian) override
    {
        if (m_speaker)
            m_speaker->say(hungarian);
    }

    void stopSpeaking() override
    {
        if (m_speaker)
            m_speaker->stop();
    }

private:
    std::unique_ptr<HungarianSpeaker> m_speaker;
    std::function<void()> m_speechFailed;
    std::mt19937_64 m_generator;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

Desktop *g_replacement = nullptr;

} // namespace

Desktop &desktop()
{
    static SystemDesktop system;
    return g_replacement ? *g_replacement : system;
}

void setDesktop(Desktop *replacement)
{
    g_replacement = replacement;
}

int drawIndex(int n, int offset)
{
    return drawIndex(desktopRandom(), n, offset);
}

RandomSource desktopRandom()
{
    return [] { return desktop().random(); };
}

QPixmap messageIcon(MessageIcon icon, int side, qreal ratio)
{
    return sharedPicture(icon == MessageIcon::Information ? u":/information.svg"_s
                                                          : u":/warning.svg"_s,
                         QSize(side, side), ratio);
}

void tell(QWidget *parent, const QString &title, const Notices &notices)
{
    for (const Notice &notice : notices) {
        if (notice.beepFirst)
            desktop().beep();
        desktop().message(parent, notice.icon, title, notice.text, notice.detail);
    }
}
