#pragma once
// The database catalog (DbsiList): the databases the database windows list,
// those of the current language that the current localization mode shows. It
// is rebuilt from the folder "Dbsi" when the database menu opens and before
// each database command's window opens (dbsi/dbsilist.h), and extended when
// the database wizard saves a new database; windows that list it follow its
// change signal.

#include <QList>
#include <QObject>
#include <QString>

// One database of the catalog, shown as "[" + Cipher + "] " + Name.
struct DbsiListEntry {
    QString Cipher; // slot of 6
    QString Name;   // slot of 70
};

class DatabaseCatalog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QList<DbsiListEntry> &entries() const { return m_entries; }
    // The list built anew.
    void replace(QList<DbsiListEntry> entries);
    // A database saved as new joins the end of the list.
    void add(const DbsiListEntry &entry);

signals:
    void changed();

private:
    QList<DbsiListEntry> m_entries;
};
