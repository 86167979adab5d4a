// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/shell.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace twh {

// The Shell of a freedesktop desktop:
// - openFile asks the MIME database for the file's type and `xdg-mime query default` for a
//   program for that type or one it inherits from (text/x-csrc counts as text/plain); none
//   gives NoAssociation. Otherwise the file's URL goes to QDesktopServices::openUrl (xdg-open),
//   which only reports that the launcher started. When xdg-mime is missing the question stays
//   open and the file is handed on.
// - revealFile calls org.freedesktop.FileManager1.ShowItems on the session bus and, when no file
//   manager answers (no bus, no such service, an error reply), opens the folder instead; false,
//   asking nobody, when the folder is gone.
// - showProperties calls FileManager1.ShowItemProperties and, when no file manager answers,
//   shows our own PropertiesDialog.
// The bus calls are asynchronous, so a file manager that is slow to start never freezes the
// window; the fallback then runs when the error reply comes. URLs keep the path's bytes
// (fileUrl), so names that are not UTF-8 work as far as the file manager handles them.
//
// The decisions live here, over injected services: the real URL opener, bus call and
// properties dialog need a window system and come from desktopServices()
// (platform/gui/desktopservices.h).
class DesktopShell : public Shell {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    // Whether a program is associated with a MIME type; nullopt when this cannot be told.
    using HandlerQuery = std::function<std::optional<bool>(const QString& mimeType)>;
    // Calls a FileManager1 method with file URLs; `done(false)` when nobody answered well.
    using BusCall = std::function<void(const QString& method, const QStringList& uris,
                                       std::function<void(bool answered)> done)>;
    using PropertiesFallback = std::function<bool(const std::string& path)>;

    struct Services {
        UrlOpener openUrl;
        BusCall busCall;
        PropertiesFallback showOwnProperties;
    };

    explicit DesktopShell(Services services);

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    void setHandlerQuery(HandlerQuery query) { m_hasHandler = std::move(query); }
    void setBusCall(BusCall call) { m_busCall = std::move(call); }
    void setPropertiesFallback(PropertiesFallback fallback) { m_showOwnProperties = std::move(fallback); }

    OpenResult openFile(const std::string& path) override;
    bool revealFile(const std::string& path) override;
    bool showProperties(const std::string& path) override;

    // The real handler query: `xdg-mime query default TYPE`.
    static std::optional<bool> xdgMimeHasDefault(const QString& mimeType);

private:
    UrlOpener m_openUrl;
    HandlerQuery m_hasHandler;
    BusCall m_busCall;
    PropertiesFallback m_showOwnProperties;
};

} // namespace twh
