/*
 * Lists the print queues through Qt and picks the one a job goes to. Qt gives names and models,
 * while device URIs come from an lpstat run and are joined on by queue name, so listing can wait
 * on that process. Both lookups consult g_injected first and leave the system alone when it is
 * set.
 */
#include "platform/devices/printers.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <map>

namespace devices {

namespace {
// An empty list still counts as set and means no printers; only nullopt falls through to the
// system.
std::optional<std::vector<Printer>> g_injected;

// Device URIs of the CUPS queues ("device for NAME: URI" lines of lpstat).
// lpstat writes its lines in the desktop's language ("Gerät für NAME: URI"
// on a German desktop), so it runs under "C", whatever the program's locale.
std::map<std::string, std::string> device_uris() {
    std::map<std::string, std::string> out;
    QProcess lpstat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.remove("LC_MESSAGES");
    env.insert("LC_ALL", "C");
    env.insert("LANG", "C");
    lpstat.setProcessEnvironment(env);
    lpstat.start("/usr/bin/lpstat", {"-v"});
    // False on a failed start as well as after three seconds; the empty map then leaves every port
    // blank, but the printers are still listed.
    if (!lpstat.waitForFinished(3000)) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return out;
    }
    static const QRegularExpression line("^device for (.+): (.*)$");
    for (const QString& l : QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n')) {
        auto m = line.match(l.trimmed());
        if (m.hasMatch()) out[m.captured(1).toStdString()] = m.captured(2).toStdString();
    }
    return out;
}
}  // namespace

std::vector<Printer> installed_printers() {
    if (g_injected) return *g_injected;
    std::vector<Printer> out;
    const auto infos = QPrinterInfo::availablePrinters();
    if (infos.isEmpty()) return out;
    const auto uris = device_uris();
    for (const auto& info : infos) {
        Printer p;
        p.device = info.printerName().toStdString();
        p.driver = info.makeAndModel().toStdString();
        if (auto it = uris.find(p.device); it != uris.end()) p.port = it->second;
        out.push_back(std::move(p));
    }
    return out;
}

std::string printer_for(const std::string& device) {
    if (g_injected) {
        for (const auto& p : *g_injected)
            if (p.device == device) return device;
        return g_injected->empty() ? "" : g_injected->front().device;
    }
    // An empty name skips the lookup and goes straight to the default.
    if (!device.empty() && !QPrinterInfo::printerInfo(QString::fromStdString(device)).isNull()) return device;
    QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) return name.toStdString();
    const auto names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? "" : names.first().toStdString();
}

void set_installed_printers(std::optional<std::vector<Printer>> printers) {
    g_injected = std::move(printers);
}

}  // namespace devices
