#pragma once

#include "platform.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

/** The failure numbers the program's messages use. */
namespace Failure {
inline constexpr int deviceNotReady = 71;
inline constexpr int deviceUnavailable = 68;
inline constexpr int accessRefused = 75; // file name invalid, or access refused
inline constexpr int folderNotFound = 76;
inline constexpr int badFileName = 52;
inline constexpr int endOfData = 62;
inline constexpr int fileNotFound = 53;
// Other failures keep a number of their own:
inline constexpr int ioError = 57;
inline constexpr int diskFull = 61;
inline constexpr int tooManyFiles = 67;
inline constexpr int notText = 321;  // the file holds bytes no text file has (a picture, a program)
inline constexpr int tooLarge = 322; // over the file's limits; the description says which one
/** A symbolic link points into a folder that does not exist; the description is the target. */
inline constexpr int linkTargetMissing = 323;
/** A system error without a number above is shown as this base + the system's code. */
inline constexpr int systemBase = 1000;
} // namespace Failure

/** One classified failure of a file step: its number and the system's description. */
struct FileFailure
{
    int number = 0;
    QString description;
};

enum class FileAccess { Read, Write };

/** A failure found by looking at the path alone (empty, too long, folder missing...), if any. */
std::optional<FileFailure> checkPath(const QString &path, FileAccess access);
/** A file of more than maxBytes bytes. */
FileFailure tooLargeFailure(qint64 maxBytes);
/** A text of more than maxLines lines. */
FileFailure tooManyLinesFailure(qsizetype maxLines);
/** A text with a line of more than maxLength characters. */
FileFailure lineTooLongFailure(qsizetype maxLength);
/** Classifies a system error code (errno) raised by opening, reading or writing a file. */
FileFailure failureFromSystemError(int systemError, FileAccess access, const QString &text);
/** The any-other message: "<number> : <description>". */
QString otherFailureText(const FileFailure &failure);
/** The failure in plain Japanese words, for messages that name a file and the reason. */
QString failureReason(const FileFailure &failure);
/** "ファイルに保存できませんでした", the path and the reason, as every failed save tells it. */
QString saveFailureText(const QString &path, const FileFailure &failure);
/** The same at the close: Retry saves again, Cancel ends without this file. */
QString closeSaveFailureText(const QString &path, const FileFailure &failure);
/** "ファイルを読み込めませんでした", the path and the reason. */
QString readFailureText(const QString &path, const FileFailure &failure);

/** What follows a failure once its message was answered. */
enum class FailureAction {
    Retry,  // the failed step runs again
    Next,   // the operation goes on with its next step
    Stop,   // the operation stops and closes its file
    Custom, // the caller decides (e.g. reopen from another path)
};

/** What a failure's message box shows. */
enum class FailureText {
    Nothing,           // no message box
    Message,           // the rule's fixed message
    SystemText,        // otherFailureText(): the number and the system's description
    SaveFailed,        // saveFailureText() for the rule's path
    SaveFailedAtClose, // closeSaveFailureText() for the rule's path
    ReadFailed,        // readFailureText() for the rule's path
};

/**
 * How one kind of failure is answered: message, buttons, icon and the action per button.
 * Built through the named constructors, so each table says what its rules do.
 */
struct FailureRule
{
    QList<int> numbers; // the failure numbers this rule answers; empty: every other number
    FailureText text = FailureText::Nothing;
    QString message; // the fixed message, or the path the save or read messages name
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    FailureAction onAccept = FailureAction::Stop;  // Ok, Retry or Yes
    FailureAction onDecline = FailureAction::Stop; // Cancel or No

    /** A fixed message with Retry and Cancel: Retry runs the step again, Cancel does `cancel`. */
    static FailureRule retryOrCancel(QList<int> numbers, QString message, MsgIcon icon,
                                     FailureAction cancel = FailureAction::Stop);
    /** A fixed message with OK only, then `then`. */
    static FailureRule tell(QList<int> numbers, QString message, MsgIcon icon, FailureAction then);
    /** A question with Yes and No. */
    static FailureRule yesOrNo(QList<int> numbers, QString message, MsgIcon icon, FailureAction yes,
                               FailureAction no);
    /** No message, then `then`. */
    static FailureRule quiet(QList<int> numbers, FailureAction then);
    /** Every other failure: its number and the system's description, OK, then `then`. */
    static FailureRule systemText(FailureAction then);
    /** Every other failure of saving path: file and reason, Retry and Cancel (then `cancel`). */
    static FailureRule saveFailed(const QString &path, FailureAction cancel = FailureAction::Stop);
    /** Every other failure of reading path: file and reason, OK, then stop. */
    static FailureRule readFailed(const QString &path);
    /** The loaders' answer to an invalid name or refused access. */
    static FailureRule invalidName();
    /**
     * The loaders' answer to a file they will not read (no text, or over its limits): the
     * file, the reason and that it was left as it is; OK, then stop.
     */
    static FailureRule refused(const QString &path);
};

/** A loader's or writer's whole answer to failures; the first rule naming a number wins. */
struct FailureTable
{
    QList<FailureRule> rules;
    bool beep = false; // sound the warning before any answer

    /** Saving a file the user chose: any failure told with the file and the reason. */
    static FailureTable saving(const QString &path);
    /** Reading a file the user chose: any failure told with the file and the reason. */
    static FailureTable reading(const QString &path);
    /**
     * Saving path as the program closes: the beep; a missing folder asks Retry or Cancel (which
     * ends the saving); any other failure tells the file, the reason and that Cancel ends without
     * it, with Retry or Cancel (which goes on with the next file).
     */
    static FailureTable savingAtClose(const QString &path);
};

/** How one step of a file operation ended. */
enum class StepResult { Done, Next, Stop, Custom };

/**
 * Runs the steps of one file operation and answers their failures from its table. A Retry the
 * user pressed always runs the step again. A retry nobody was asked about (an OK-only box or no
 * box at all) stops the operation at the third failure of the step, so a recurring failure never
 * loops for ever. Messages are titled with the active window's caption.
 */
class FileOperation final
{
public:
    /** A step returns nullopt when it succeeded, else its failure. */
    using Step = std::function<std::optional<FileFailure>()>;

    FileOperation(Platform &platform, FailureTable table);

    /** Runs a step until it succeeds or its failure's answer is not "retry". */
    StepResult run(const Step &step);
    /** Runs a step and says whether it succeeded (a step that failed is never taken as done). */
    bool succeeds(const Step &step) { return run(step) == StepResult::Done; }
    /** True once a step stopped the operation; later run() calls then do nothing. */
    bool stopped() const { return m_stopped; }
    /** The last failure answered (number 0 when none). */
    const FileFailure &lastFailure() const { return m_lastFailure; }
    /** How the last run() ended (Done before any). */
    StepResult lastResult() const { return m_lastResult; }
    /** Replaces the table, e.g. when the operation moves on to another file. */
    void setTable(FailureTable table) { m_table = std::move(table); }
    /**
     * Nobody is there to answer (an ending by signal, logout or a lost display): whatever the
     * table says, no message and no beep, and a failure is retried as an unanswered one, so a
     * step stops at its third failure.
     */
    void setUnattended() { m_unattended = true; }

    /** Failures of one step that end the retries nobody was asked about. */
    static constexpr int maxFailuresPerStep = 3;

private:
    struct Answer
    {
        FailureAction action;
        bool userChose; // the user pressed a button of a real choice (Retry or Cancel, Yes or No)
    };
    Answer answer(const FileFailure &failure);
    StepResult runSteps(const Step &step);

    Platform &m_platform;
    FailureTable m_table;
    FileFailure m_lastFailure;
    StepResult m_lastResult = StepResult::Done;
    bool m_stopped = false;
    bool m_unattended = false;
};
