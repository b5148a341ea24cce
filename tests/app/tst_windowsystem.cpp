// The window system the program asks Qt for, as each desktop and Qt give it:
// X11 through XWayland only where Qt's Wayland client can abort on a closing
// window, never over the user's own choice, and Qt's choice everywhere else.

#include "app/windowsystem.h"

#include <QTest>

class TestWindowSystem : public QObject
{
    Q_OBJECT

    static WindowSystemEnvironment gnomeOnWayland(const char *qt)
    {
        WindowSystemEnvironment env;
        env.qt = QVersionNumber::fromString(QString::fromLatin1(qt));
        env.sessionType = "wayland";
        env.waylandDisplay = "wayland-0";
        env.x11Display = ":0";
        return env;
    }

private Q_SLOTS:
    void platform_data()
    {
        QTest::addColumn<WindowSystemEnvironment>("env");
        QTest::addColumn<QByteArray>("platform");

        const QByteArray x11 = "xcb;wayland";
        QTest::newRow("wayland_session_qt_6_4_takes_xwayland") << gnomeOnWayland("6.4.2") << x11;
        QTest::newRow("qt_6_5_stays_on_wayland") << gnomeOnWayland("6.5.0") << QByteArray();
        // Compared as versions, not as text ("6.10" < "6.5" as text).
        QTest::newRow("qt_6_10_stays_on_wayland") << gnomeOnWayland("6.10.1") << QByteArray();

        WindowSystemEnvironment env = gnomeOnWayland("6.4.2");
        env.qpaPlatform = "wayland";
        QTest::newRow("qt_qpa_platform_is_the_users_choice") << env << QByteArray();
        env = gnomeOnWayland("6.4.2");
        env.platformArgument = true;
        QTest::newRow("platform_argument_is_the_users_choice") << env << QByteArray();

        env = gnomeOnWayland("6.4.2");
        env.x11Display.clear();
        QTest::newRow("no_xwayland_leaves_wayland_the_only_way") << env << QByteArray();

        env = gnomeOnWayland("6.4.2");
        env.sessionType.clear();
        QTest::newRow("wayland_display_alone_is_a_wayland_session") << env << x11;

        env = gnomeOnWayland("6.4.2");
        env.sessionType = "x11";
        env.waylandDisplay.clear();
        QTest::newRow("x11_session_left_to_qt") << env << QByteArray();
    }
    void platform()
    {
        QFETCH(WindowSystemEnvironment, env);
        QFETCH(QByteArray, platform);
        QCOMPARE(defaultPlatform(env), platform);
    }

    // Qt takes a leading dash more or less, and the value follows the option.
    void commandLineChoices()
    {
        const char *platformArgs[] = {"zorvik", "--platform", "wayland"};
        QVERIFY(WindowSystemEnvironment::current(3, platformArgs).platformArgument);
        const char *displayArgs[] = {"zorvik", "-display", ":5"};
        QCOMPARE(WindowSystemEnvironment::current(3, displayArgs).x11Display, QByteArray(":5"));
        // An option with no value after it chooses nothing.
        const char *dangling[] = {"zorvik", "-platform"};
        QVERIFY(!WindowSystemEnvironment::current(2, dangling).platformArgument);
    }

    void desktop_data()
    {
        QTest::addColumn<WindowSystemEnvironment>("env");
        QTest::addColumn<bool>("desktop");

        WindowSystemEnvironment none;
        QTest::newRow("ssh_terminal_has_none") << none << false;
        // A session type without a display (a text console's "tty") is none.
        none.sessionType = "wayland";
        QTest::newRow("session_type_alone_is_none") << none << false;
        WindowSystemEnvironment env;
        env.x11Display = ":0";
        QTest::newRow("x11_display") << env << true;
        env = {};
        env.waylandDisplay = "wayland-0";
        QTest::newRow("wayland_display") << env << true;
        env = {};
        env.qpaPlatform = "offscreen";
        QTest::newRow("chosen_platform_is_trusted") << env << true;
    }
    void desktop()
    {
        QFETCH(WindowSystemEnvironment, env);
        QFETCH(bool, desktop);
        QCOMPARE(hasDesktop(env), desktop);
    }
};

QTEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
