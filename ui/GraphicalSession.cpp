// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicalSession.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Qt's message handler is a plain function: what it needs lives here, for
// the time the application object is being made.
const char* programCommand = "";

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// Qt's platform failure ends in a fatal message after a few warnings: the
// warnings wait until the platform is there, the fatal message is replaced
// by ours. The message handler must not return from a fatal message.
void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s\u00a0: aucune session graphique n’est ouverte ici, la fenêtre ne peut pas s’afficher. "
                     "Lancez le programme depuis le menu du bureau, ou depuis un terminal ouvert dans le bureau.\n",
                     programCommand);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> openGraphicalSession(int& argc, char** argv, const char* command)
{
    programCommand = command;
    const QtMessageHandler previous = qInstallMessageHandler(holdOrGiveUp);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                         held.function.isNull() ? nullptr : held.function.constData(),
                                         held.category.constData());
        previous(held.type, context, held.text);
    }
    heldMessages.clear();
    return app;
}
