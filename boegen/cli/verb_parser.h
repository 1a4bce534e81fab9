#pragma once
// Reads the arguments of one verb with QCommandLineParser and speaks German:
// its own help text, and errors that name the option at fault.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::cli {

class VerbParser {
public:
    // synopsis: the call after "boegen", e.g. "create DATEI --title TITEL …".
    VerbParser(const QString& verb, const QString& synopsis, const QString& description);

    // valueName empty: a switch without value.
    void AddOption(const QString& name, const QString& valueName, const QString& description);
    // A positional argument; the last one may take several values.
    void AddArgument(const QString& name, const QString& description);

    // Throws UsageError for an unknown option or a missing value. After it,
    // HelpRequested() tells whether only the help was asked for.
    void Parse(const QStringList& arguments);
    bool HelpRequested() const;
    QString HelpText() const;

    bool IsSet(const QString& name) const;
    QString Value(const QString& name) const;
    QStringList Positionals() const;

    // The value of an option that must be given (UsageError when not).
    QString RequiredValue(const QString& name) const;
    // A whole number; fallback when the option is not given.
    int IntValue(const QString& name, int fallback) const;
    // Exactly count positional arguments (at least count when more allowed).
    QStringList RequirePositionals(int count, bool moreAllowed) const;

    QString Verb() const { return verb_; }

private:
    struct HelpLine {
        QString left;
        QString description;
    };

    QString verb_;
    QString synopsis_;
    QString description_;
    QCommandLineParser parser_;
    std::vector<HelpLine> argumentLines_;
    std::vector<HelpLine> optionLines_;
    bool helpRequested_ = false;
};

} // namespace boegen::cli
