// Printing through a print server, as a user with a printer set up does it:
// a private CUPS server of the test's own (its own configuration folder and
// socket; CUPS_SERVER names it for this test program only) with a raw queue
// on a file device as the default printer. The server keeps every job's
// file in its spool folder, where the test reads the printout back.

#include "frame/ui/mainwindow.h"
#include "frame/ui/shared.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "tests/views/pdfchecks.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "kit/ui/printjob.h"
#include "views/ui/solutionwindow.h"
#include "views/ui/taskwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString kQueue = QStringLiteral("orvix");

QString findTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

// A CUPS server of the test's own, in a folder of its own, reached by its
// own socket. cupsd does not run as root: started by root it runs as the
// ordinary user lp, else as the user that starts it.
class PrintServer {
public:
    ~PrintServer()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    QString socket() const { return m_dir.path() + QStringLiteral("/cups.sock"); }
    QString spool() const { return m_dir.path() + QStringLiteral("/spool"); }
    QString errorLog() const
    {
        QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(3000)) : QString();
    }

    // Starts the server and sets up the queue as its default printer; the
    // reason when it cannot.
    QString start()
    {
        const QString root = m_dir.path();
        for (const char *sub : {"spool", "tmp", "cache", "run", "log", "ppd"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // The server's own user reaches its files through the folder.
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                        | QFileDevice::ExeOther);
        QString user = QStringLiteral("lp"), group = QStringLiteral("lp");
        if (geteuid() != 0) {
            const passwd *pw = getpwuid(geteuid());
            const struct group *gr = getgrgid(getegid());
            if (!pw || !gr)
                return QStringLiteral("the user running the test has no name");
            user = QString::fromLocal8Bit(pw->pw_name);
            group = QString::fromLocal8Bit(gr->gr_name);
        }
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\n"
                                                           "LogLevel info\n"
                                                           "PreserveJobFiles Yes\n"
                                                           "PreserveJobHistory Yes\n"
                                                           "WebInterface No\n"
                                                           "Browsing No\n"
                                                           "DefaultAuthType None\n"
                                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                           "  </Limit>\n</Policy>\n")
                                                .arg(socket()));
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("User %1\nGroup %2\nServerRoot %3\nRequestRoot %3/spool\nTempDir %3/tmp\n"
                             "CacheDir %3/cache\nStateDir %3/run\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "AccessLog %3/log/access_log\nErrorLog %3/log/error_log\nPageLog %3/log/page_log\n"
                             "Printcap %3/printcap\nFileDevice Yes\n")
                  .arg(user, group, root));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // The server ends with the test, also with a test that crashes.
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start(findTool(QStringLiteral("cupsd")),
                      {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd does not start");
        // The queue is set up as soon as the server listens.
        const QString lpadmin = findTool(QStringLiteral("lpadmin"));
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (m_cupsd.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + errorLog();
            if (QFile::exists(socket())
                && admin(lpadmin, {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                                   QStringLiteral("file:///dev/null")}))
                return admin(lpadmin, {QStringLiteral("-d"), kQueue}) ? QString()
                                                                     : QStringLiteral("lpadmin -d failed");
            QThread::msleep(100);
        }
        return QStringLiteral("the queue cannot be set up: ") + errorLog();
    }

    // Runs one of the server's commands (lpadmin, cupsreject) on this server.
    bool admin(const QString &program, const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        p.setProcessEnvironment(env);
        p.start(program, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The document files of the jobs the server took, oldest first.
    QStringList jobFiles() const
    {
        QStringList files;
        for (const QString &f : QDir(spool()).entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
            files << spool() + QLatin1Char('/') + f;
        return files;
    }

private:
    void write(const QString &name, const QString &text) const
    {
        QFile f(m_dir.path() + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/cups-XXXXXX")};
    QProcess m_cupsd;
};

class PrintServerRoad : public WindowTest {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        main = startOnSolvedTasks();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qunsetenv("CUPS_SERVER");
    }
    QString stem(int type) const { return folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type)); }

    // Prints the active view through the menu; returns the job file the
    // server took for it.
    QString printActive(PrintServer &server)
    {
        const int before = int(server.jobFiles().size());
        messages.clear();
        main->updateOutputMenu();
        EXPECT_TRUE(main->menu().printViewAction->isEnabled());
        main->menu().printViewAction->trigger();
        EXPECT_TRUE(messages.isEmpty()) << lastMessage().toStdString();
        const QStringList jobs = server.jobFiles();
        EXPECT_EQ(jobs.size(), before + 1) << server.errorLog().toStdString();
        return jobs.size() == before + 1 ? jobs.last() : QString();
    }
};

} // namespace

TEST_F(PrintServerRoad, ViewsPrintAsJobsOfTheDefaultPrinterAndARefusedJobIsReported)
{
    if (findTool(QStringLiteral("cupsd")).isEmpty() || findTool(QStringLiteral("lpadmin")).isEmpty())
        GTEST_SKIP() << "cupsd is not installed (cups, cups-client): the print server is not tried";
    PrintServer server;
    const QString trouble = server.start();
    ASSERT_TRUE(trouble.isEmpty()) << trouble.toStdString();
    // Only this program talks to the server.
    qputenv("CUPS_SERVER", server.socket().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    ASSERT_EQ(printer.printerName(), kQueue);
    const QRect area = printerPageLayout(printer).paintRectPixels(kPrintDpi);
    const ShellTables &shell = appState().Shell;
    const FontMeasure measure;

    TaskView *task = openTaskView(appState(), stem(3));
    ASSERT_NE(task, nullptr) << lastMessage().toStdString();
    const QString taskJob = printActive(server);
    ASSERT_FALSE(taskJob.isEmpty());
    EXPECT_EQ(main->statusBar()->currentMessage(), shell.text(1701) + QLatin1Char(' ') + kQueue);
    expectPdf(taskJob, shell.text(108) + QStringLiteral(" \"Fixture task 3\""), task->model().parameters[0].key,
              layoutTaskPrintout(task->model(), shell, measure, area.width(), area.height()).pageCount);

    SolutionView *solution = openSolutionView(appState(), stem(2), QList<bool>(16, true));
    ASSERT_NE(solution, nullptr) << lastMessage().toStdString();
    const QString solutionJob = printActive(server);
    ASSERT_FALSE(solutionJob.isEmpty());
    expectPdf(solutionJob, shell.text(784) + QStringLiteral(" \"Fixture task 2\""),
              solution->model().parameters[0].key,
              layoutSolutionPrintout(solution->model(), shell, measure, area.width(), area.height()).pageCount);
    // Nothing went to the PDF folder.
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Print"))).entryList(QDir::Files).isEmpty());

    // A queue that takes no jobs: the printout fails as any failed printout does.
    ASSERT_TRUE(server.admin(findTool(QStringLiteral("cupsreject")), {kQueue}));
    messages.clear();
    main->menu().printViewAction->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_TRUE(messages[0].text.startsWith(shell.text(1700) + QStringLiteral("..."))) << messages[0].text.toStdString();
    EXPECT_EQ(server.jobFiles().size(), 2);
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Print"))).entryList(QDir::Files).isEmpty());
}
