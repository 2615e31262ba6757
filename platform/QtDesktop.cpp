/*
 * Desktop services through Qt: documents open as file URLs, and screen-saver suppression goes
 * through the freedesktop ScreenSaver interface on the session bus, keeping the inhibition cookie
 * so the destructor can lift any inhibition still held.
 */
#include "QtDesktop.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QUrl>

namespace tavo {
namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

} // namespace

bool QtDocumentOpener::open(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

DBusScreenSaver::~DBusScreenSaver() {
    setSuppressed(false);
}

void DBusScreenSaver::setSuppressed(bool suppressed) {
    // Asking for the state already in force does nothing, so suppressing twice never takes a
    // second cookie.
    if (suppressed == cookie_.has_value())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface screenSaver(service, path, service, bus);
    if (!screenSaver.isValid())
        return;
    if (suppressed) {
        const QDBusReply<uint> reply = screenSaver.call(QStringLiteral("Inhibit"), QStringLiteral("Tavo"),
                                                        QStringLiteral("Fahrt läuft"));
        // An invalid reply leaves no cookie, so a later true tries again.
        if (reply.isValid())
            cookie_ = reply.value();
    } else {
        screenSaver.call(QStringLiteral("UnInhibit"), uint(*cookie_));
        cookie_.reset();
    }
}

} // namespace tavo
