#pragma once

#include "platform/FilePanels.h"
#include "platform/Preferences.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"
#include "platform/TextAlerts.h"
#include "ui/document/DULODocument.h"
#include "ui/document/ProjectDocument.h"
#include "ui/document/DocumentController.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Answers the alerts of every window from a script, as a contractor would click them, and
// records what was asked. An alert nobody scripted is answered with its last button (the
// cautious one: "Cancel", "Discard") and recorded as unexpected.
class ScriptedAlerts : public dulo::TextAlerts
{
public:
    struct Answer
    {
        int button = 0;
        std::string text; // what the user leaves in the text accessory
        bool replaceText = false;
    };

    // The next alert is answered with this button.
    void answer(int button) { m_script.push_back({button, {}, false}); }
    // The next text alert is answered with this text and button.
    void answerWithText(std::string text, int button = 0)
    {
        m_script.push_back({button, std::move(text), true});
    }

    int runAlert(const dulo::AlertRequest &request) override
    {
        requests.push_back(request);
        accessoryTexts.emplace_back();
        return next(request, nullptr);
    }

    int runTextAlert(const dulo::AlertRequest &request, dulo::TextAccessory,
                     std::string &text) override
    {
        requests.push_back(request);
        accessoryTexts.push_back(text);
        return next(request, &text);
    }

    QStringList messages() const
    {
        QStringList result;
        for (const auto &request : requests)
            result.append(QString::fromStdString(request.message));
        return result;
    }
    bool scriptDone() const { return m_script.empty(); }
    void clear()
    {
        requests.clear();
        accessoryTexts.clear();
        unexpected.clear();
        m_script.clear();
    }

    std::vector<dulo::AlertRequest> requests;
    // What each text alert showed in its accessory when it came up.
    std::vector<std::string> accessoryTexts;
    QStringList unexpected;

private:
    int next(const dulo::AlertRequest &request, std::string *text)
    {
        if (m_script.empty()) {
            unexpected.append(QString::fromStdString(request.message));
            return static_cast<int>(request.buttons.size()) - 1;
        }
        const Answer answer = m_script.front();
        m_script.pop_front();
        if (text && answer.replaceText)
            *text = answer.text;
        return answer.button;
    }

    std::deque<Answer> m_script;
};

// Hands one window's alerts to the shared script.
class ForwardingAlerts : public dulo::TextAlerts
{
public:
    explicit ForwardingAlerts(ScriptedAlerts &target) : m_target(target) {}
    int runAlert(const dulo::AlertRequest &request) override { return m_target.runAlert(request); }
    int runTextAlert(const dulo::AlertRequest &request, dulo::TextAccessory accessory,
                     std::string &text) override
    {
        return m_target.runTextAlert(request, accessory, text);
    }

private:
    ScriptedAlerts &m_target;
};

// Open and save panels that return scripted paths (empty: the user cancelled).
class ScriptedFilePanels : public dulo::FilePanels
{
public:
    QString openFile(QWidget *, const dulo::FileType &type) override
    {
        openTypes.append(type.extension);
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    QString saveFile(QWidget *, const dulo::FileType &type, const QString &suggested) override
    {
        saveTypes.append(type.extension);
        suggestions.append(suggested);
        return savePaths.isEmpty() ? QString() : type.withExtension(savePaths.takeFirst());
    }
    // A path of one of the types keeps its extension, as choosing that filter does; any other
    // takes the first type's. `saveTypes` gets the first type, `saveChoices` them all.
    QString saveFileOfTypes(QWidget *, const QList<dulo::FileType> &types,
                            const QString &suggested) override
    {
        saveTypes.append(types.front().extension);
        QStringList offered;
        for (const dulo::FileType &type : types)
            offered.append(type.extension);
        saveChoices.append(offered.join(u' '));
        suggestions.append(suggested);
        if (savePaths.isEmpty())
            return {};
        const QString path = savePaths.takeFirst();
        for (const dulo::FileType &type : types) {
            if (type.matches(path))
                return path;
        }
        return types.front().withExtension(path);
    }

    QStringList openPaths;
    QStringList savePaths;
    QStringList openTypes;
    QStringList saveTypes;
    QStringList saveChoices;
    QStringList suggestions;
};

// Everything a document window needs, in a temporary folder of its own: settings, recent
// files, recovery copies, scripted alerts and panels.
struct DocumentFixture
{
    explicit DocumentFixture(const QString &recoveryFolder = {})
        : settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          preferences(settings), recentFiles(settings),
          recoveryStore(recoveryFolder.isEmpty() ? folder.filePath(QStringLiteral("recovery"))
                                                 : recoveryFolder),
          controller(DocumentServices{preferences, recentFiles, panels, recoveryStore,
                                      [this](QWidget *) -> std::unique_ptr<dulo::TextAlerts> {
                                          return std::make_unique<ForwardingAlerts>(alerts);
                                      }})
    {
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    QStringList recoveryCopies() const
    {
        return QDir(recoveryStore.directory())
            .entryList({QStringLiteral("*.dulo")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir folder;
    QSettings settings;
    dulo::Preferences preferences;
    dulo::RecentFiles recentFiles;
    ScriptedFilePanels panels;
    dulo::RecoveryStore recoveryStore;
    ScriptedAlerts alerts;
    DocumentController controller;
};
