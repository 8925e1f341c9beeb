/*
 * Acts as a small XSMP session manager so a test can log the program out the way a desktop does.
 * Without libSM every method is an empty stub and start reports why. With libSM, a file-wide State
 * holds the listening sockets, the accepted ICE connections, the connected clients and two flags,
 * and the libSM callbacks installed by newClient update it. A test calls start, passes address()
 * to the program as SESSION_MANAGER, calls pump until clientRegistered, then
 * saveYourselfForShutdown, pumps until saveDone, and finally die. Nothing runs in the background:
 * callbacks fire only inside pump.
 */
#include "sessionmanager.h"

#include <QElapsedTimer>

#ifndef TAMO_HAVE_LIBSM

// Built without libSM's development files: the logout test skips.
SessionManager::~SessionManager() = default;
// Always false with the reason, so the test can skip instead of fail.
bool SessionManager::start(QString *why)
{
    *why = QStringLiteral("built without libSM (libsm-dev, libice-dev)");
    return false;
}
void SessionManager::pump(int) {}
bool SessionManager::clientRegistered() const
{
    return false;
}
void SessionManager::saveYourselfForShutdown() {}
bool SessionManager::saveDone() const
{
    return false;
}
void SessionManager::die() {}

#else

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <cstdlib>
#include <vector>

namespace {

// One manager per test process: libSM keeps its callbacks process-wide.
struct State
{
    // Count and array filled by IceListenForConnections, one entry per transport.
    int listenCount = 0;
    IceListenObj *listenObjects = nullptr;
    // ICE connections accepted in pump; they leave the list in pump when processing stops
    // succeeding.
    std::vector<IceConn> connections;
    // XSMP clients added by newClient and removed by closeConnection.
    std::vector<SmsConn> clients;
    bool registered = false;
    bool saveDone = false;
};
State state;

// The test's own client on a local socket: no cookie needed. libICE frees the name.
Bool acceptAnyHost(char *)
{
    return True;
}

// Replaces libICE's default I/O error handler, which exits the process, so a client that drops its
// socket does not end the test.
void ignoreIoError(IceConn) {}

// The client's previous id is discarded and always replaced by a fresh one; a failed id generation
// returns 0 and refuses the registration.
Status registerClient(SmsConn conn, SmPointer, char *previousId)
{
    std::free(previousId);
    char *id = SmsGenerateClientID(conn);
    const Status ok = id ? SmsRegisterClientReply(conn, id) : 0;
    std::free(id);
    state.registered = ok != 0;
    return ok;
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    // Interaction is granted at once, so a client that asks to talk to the user is never left
    // waiting.
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    // Phase 2 is granted at once so the client can finish its save.
    SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn, SmPointer, Bool)
{
    // Set whether or not the client reports success.
    state.saveDone = true;
}

void closeConnection(SmsConn conn, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    // Only the XSMP client is dropped here; its ICE connection leaves state.connections in pump.
    std::erase(state.clients, conn);
    SmsCleanUp(conn);
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    // Properties are discarded; each one and the array are freed here.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer)
{
    // Answers with no properties, since none were kept.
    SmsReturnProperties(conn, 0, nullptr);
}

// Called by libSM for each new XSMP connection: installs every callback in this file and records
// the client; returning 1 accepts it.
Status newClient(SmsConn conn, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    state.clients.push_back(conn);
    return 1;
}

} // namespace

SessionManager::~SessionManager()
{
    // Connections are closed without shutdown negotiation so no client is waited on.
    for (IceConn conn : state.connections) {
        IceSetShutdownNegotiation(conn, False);
        IceCloseConnection(conn);
    }
    state.connections.clear();
    state.clients.clear();
    if (state.listenObjects)
        IceFreeListenObjs(state.listenCount, state.listenObjects);
    // The listen fields are reset so a later start in the same process begins without stale
    // objects.
    state.listenObjects = nullptr;
    state.listenCount = 0;
}

bool SessionManager::start(QString *why)
{
    char error[256] = {};
    IceSetIOErrorHandler(ignoreIoError);
    // The static makes SmsInitialize run once per process; later starts reuse its result.
    static const bool initialised = SmsInitialize("TamoTime tests", "1.0", newClient, nullptr,
                                                  acceptAnyHost, sizeof error, error);
    if (!initialised) {
        *why = QStringLiteral("SmsInitialize: ") + QString::fromLocal8Bit(error);
        return false;
    }
    if (!IceListenForConnections(&state.listenCount, &state.listenObjects, sizeof error, error)) {
        *why = QStringLiteral("IceListenForConnections: ") + QString::fromLocal8Bit(error);
        return false;
    }
    // Only the local socket: the client finds no other way in.
    int local = -1;
    // Every transport gets the host check, and the first whose id starts with "local/" is
    // remembered.
    for (int i = 0; i < state.listenCount; ++i) {
        IceSetHostBasedAuthProc(state.listenObjects[i], acceptAnyHost);
        char *id = IceGetListenConnectionString(state.listenObjects[i]);
        if (local < 0 && QByteArray(id).startsWith("local/"))
            local = i;
        std::free(id);
    }
    // With a local transport the address names only that one; otherwise it is the list of every
    // transport's id.
    char *ids = local >= 0 ? IceGetListenConnectionString(state.listenObjects[local])
                           : IceComposeNetworkIdList(state.listenCount, state.listenObjects);
    m_address = QString::fromLocal8Bit(ids);
    std::free(ids);
    return true;
}

void SessionManager::pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // do-while, so even pump(0) polls once; each round rebuilds the poll list, so a connection
    // accepted in one round is polled in the next.
    do {
        std::vector<pollfd> fds;
        fds.reserve(size_t(state.listenCount) + state.connections.size());
        for (int i = 0; i < state.listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(state.listenObjects[i]), POLLIN, 0});
        // A copy, because the loop below erases from state.connections while fds keeps the old
        // positions: connection k sits at fds[listenCount + k].
        const std::vector<IceConn> polled = state.connections;
        for (IceConn conn : polled)
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        const int left = std::max<int>(0, ms - int(clock.elapsed()));
        // Waits at most 50 ms per round; pump(200) with no traffic takes about four rounds. On
        // timeout continue jumps to the loop condition.
        if (::poll(fds.data(), fds.size(), std::min(left, 50)) <= 0)
            continue;
        for (int i = 0; i < state.listenCount; ++i) {
            if (!(fds[size_t(i)].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            if (IceConn conn = IceAcceptConnection(state.listenObjects[i], &status))
                state.connections.push_back(conn);
        }
        for (size_t k = 0; k < polled.size(); ++k) {
            if (!(fds[size_t(state.listenCount) + k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            IceConn conn = polled[k];
            const IceProcessMessagesStatus status = IceProcessMessages(conn, nullptr, nullptr);
            // On an I/O error the connection is closed here; any status other than success removes
            // it, so it is never polled again.
            if (status == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
            }
            if (status != IceProcessMessagesSuccess)
                std::erase(state.connections, conn);
        }
    } while (clock.elapsed() < ms);
}

bool SessionManager::clientRegistered() const
{
    // Both must hold: the flag stays set after a client leaves, but the client list then empties.
    return state.registered && !state.clients.empty();
}

void SessionManager::saveYourselfForShutdown()
{
    // Cleared first, so only an answer to this request counts.
    state.saveDone = false;
    for (SmsConn client : state.clients)
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
}

bool SessionManager::saveDone() const
{
    return state.saveDone;
}

void SessionManager::die()
{
    // Clients that already closed left state.clients in closeConnection, so each Die goes to a
    // connected client.
    for (SmsConn client : state.clients)
        SmsDie(client);
}

#endif
