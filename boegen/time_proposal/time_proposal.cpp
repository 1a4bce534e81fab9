/*
 * Turns three typed times into a number of questions and options by driving the test designer's
 * own model. The texts are checked first, then the model searches, and its result must pass both
 * the designer's judgement and the limits of a sheet. If it does not, the counter-proposal has to
 * pass the same tests before it is taken. Refused input, failed proposals and arithmetic faults in
 * the search come back as a TimeProposal with a problem and a German message. Each call builds its
 * own model, so calls share no state.
 */
#include "time_proposal.h"

#include "model/count_text.h"

#include "design/design_model.h"
#include "design/parameter_checks.h"
#include "design/proposal_rules.h"

#include "core/faults.h"
#include "core/number_reading.h"
#include "core/number_text.h"

#include <optional>
#include <string>

namespace boegen::time_proposal {

namespace {

using numeric::Real;

// The designer writes its trace only in its debug mode, which is off here.
class NoTrace : public wahlfix::DesignTrace {
public:
    void AppendDebugText(const std::string&) override {}
    void SetIterationCaption(const std::string&) override {}
};

// The designer reads a decimal comma; a point is taken as one too.
std::string DesignerText(const QString& text)
{
    // "1.5" becomes "1,5". A thousands separator does not survive this: "1.234,5" turns into
    // "1,234,5" with two commas.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char('.'), QLatin1Char(','));
    return plain.toStdString();
}

// Numbers, chance and notes stay at their defaults, so a caller has to look at ok() before using
// them.
TimeProposal Refused(ProposalProblem problem, const QString& error)
{
    TimeProposal refused;
    refused.problem = problem;
    refused.error = error;
    return refused;
}

// A test the sheet can hold: 1 to 200 questions of 2 to 10 options.
bool FitsASheet(std::int64_t questions, std::int64_t options)
{
    // Takes 64-bit numbers so that a large search result is compared before it is narrowed to the
    // int fields of the proposal.
    return questions >= model::kMinQuestions && questions <= model::kMaxQuestions && options >= model::kMinOptions
        && options <= model::kMaxOptions;
}

// The designer judges the chance as it shows it: three significant digits.
Real AsShown(Real p)
{
    // Rounds by writing the number and reading it back: 1/4^13 = 1.4901...E-8 is judged as
    // 1.49E-8. A value close to a limit thus falls on the side its displayed digits suggest.
    return numeric::ReadReal(numeric::ExponentNumberText(p, 3));
}

QString ShownText(Real p)
{
    // Must use the same digits as AsShown, or the text on display would differ from the value that
    // was judged.
    return QString::fromStdString(numeric::ExponentNumberText(p, 3));
}

} // namespace

TimeProposal ProposeFromTimes(const QString& perQuestion, const QString& perOption, const QString& total,
                              model::AnswerMode mode)
{
    const std::string a = DesignerText(perQuestion);
    const std::string b = DesignerText(perOption);
    // Only trimmed, with no point turned into a comma, because t has to be a whole number.
    const std::string t = total.trimmed().toStdString();
    try {
        // Has to run before the texts are converted for StoreParameters below: that conversion
        // stands outside both try blocks and relies on texts that have passed here.
        if (const std::optional<std::string> error = wahlfix::FirstDesignInputError(a, b, t)) {
            QString reason = QString::fromStdString(*error);
            // The checks label their messages for the designer's window; here "Zeitvorgabe: "
            // takes the place of that label.
            reason.remove(QStringLiteral("Fehler: "));
            return Refused(ProposalProblem::BadInput, QStringLiteral("Zeitvorgabe: ") + reason);
        }
    } catch (const numeric::ConversionError&) {
        return Refused(ProposalProblem::BadInput,
                       QStringLiteral("Zeitvorgabe: Eine der Zeiten ist zu lang, um sie zu lesen."));
    }

    NoTrace trace;
    wahlfix::DesignModel design(trace);
    // The model keeps a, b and t, and both the search and the counter-proposal work from them, so
    // this comes first.
    design.StoreParameters(numeric::ReadReal(a), numeric::ReadReal(b), numeric::ReadInteger(t));
    const wahlfix::AnswerMode answers = mode == model::AnswerMode::OneRight ? wahlfix::AnswerMode::OneRightAnswer
                                                                            : wahlfix::AnswerMode::SeveralRightAnswers;

    TimeProposal proposal;
    proposal.mode = mode;
    try {
        // Set before the search and read after it: a false found there afterwards rejects the
        // result, whatever numbers came with it.
        design.SolutionValid = true;
        const wahlfix::SearchProposal found = wahlfix::ProposeFromSearch(design, answers);
        const auto x = static_cast<std::int64_t>(found.questions.value());
        const auto z = static_cast<std::int64_t>(found.answers.value());
        // The judgement is asked only when the solution is still valid, and it gets the rounded
        // chance, not the exact one.
        const bool plausible = design.SolutionValid
            && wahlfix::IsPlausibleTest(design, static_cast<std::int32_t>(x), static_cast<std::int32_t>(z),
                                        AsShown(found.guessProbability));
        if (plausible && FitsASheet(x, z)) {
            proposal.questions = static_cast<int>(x);
            proposal.options = static_cast<int>(z);
            proposal.guessChanceText = ShownText(found.guessProbability);
            // A note does not reject the proposal. Two questions give "2 Fragen sind wenig", one
            // gives "1 Frage ist wenig", and the note on many options can follow.
            if (x < 3)
                proposal.notes << QStringLiteral("Hinweis: %1 %2 wenig; der Entwurf hält weniger als 3 für "
                                                 "unrealistisch. Bitte a und b prüfen.")
                                      .arg(model::CountText(static_cast<long long>(x), QStringLiteral("Frage"),
                                                            QStringLiteral("Fragen")),
                                           x == 1 ? QStringLiteral("ist") : QStringLiteral("sind"));
            if (z > 5)
                proposal.notes << QStringLiteral(
                                      "Hinweis: %1 Antwortmöglichkeiten je Frage sind viele; der Entwurf hält "
                                      "mehr als 5 für unrealistisch. Bitte a und b prüfen.")
                                      .arg(z);
            return proposal;
        }
        // Says which of the two conditions failed: a plausible test that is too large or too small
        // for a sheet, or no plausible test at all. The note reaches the user only if the
        // counter-proposal holds, since a refusal starts from a fresh TimeProposal.
        proposal.notes << (plausible ? QStringLiteral("Der Vorschlag des Entwurfs, %1 Fragen mit je %2 "
                                                      "Antwortmöglichkeiten, passt nicht auf einen Bogen (1 bis %3 "
                                                      "Fragen, 2 bis %4 Antwortmöglichkeiten); übernommen ist sein "
                                                      "Gegenvorschlag mit %5 Antwortmöglichkeiten.")
                                           .arg(x)
                                           .arg(z)
                                           .arg(model::kMaxQuestions)
                                           .arg(model::kMaxOptions)
                                           .arg(wahlfix::kCounterProposalAnswers)
                                     : QStringLiteral("Für diese Zeitvorgabe kann der Entwurf keinen optimalen Test "
                                                      "erstellen; übernommen ist sein Gegenvorschlag mit %1 "
                                                      "Antwortmöglichkeiten.")
                                           .arg(wahlfix::kCounterProposalAnswers));

        // The counter-proposal: five options, as many questions as the time allows.
        const std::int32_t counter = wahlfix::CounterProposalQuestionCount(design);
        // Five options may leave time for fewer questions than the counter-proposal asks for. The
        // chance is then not computed; p stays 0 and is not judged either, because the condition
        // below stops at its first part.
        const bool fitsTheTime = !(Real(static_cast<long double>(counter)) > design.MaxQuestions);
        Real p = 0.0L;
        if (fitsTheTime)
            p = design.GuessProbability(counter, wahlfix::kCounterProposalAnswers, answers);
        if (!fitsTheTime || !wahlfix::IsPlausibleTest(design, counter, wahlfix::kCounterProposalAnswers, AsShown(p))
            || !FitsASheet(counter, wahlfix::kCounterProposalAnswers))
            return Refused(ProposalProblem::NoUsableTest,
                           QStringLiteral("Zeitvorgabe: Für a = %1, b = %2 und t = %3 findet der Entwurf keinen "
                                          "brauchbaren Test, auch keinen Gegenvorschlag mit %4 Antwortmöglichkeiten. "
                                          "Bitte a, b und t sinnvoll wählen.")
                               .arg(QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(t))
                               .arg(wahlfix::kCounterProposalAnswers));
        // From here on the result is accepted. The mode was already set before the search, so both
        // ways to success carry it.
        proposal.questions = counter;
        proposal.options = wahlfix::kCounterProposalAnswers;
        proposal.counterProposal = true;
        proposal.guessChanceText = ShownText(p);
        return proposal;
    } catch (const numeric::ArithmeticFault&) {
        // Cannot happen with times the checks accepted; refused all the same.
        return Refused(ProposalProblem::NoUsableTest,
                       QStringLiteral("Zeitvorgabe: Für diese Zeiten lässt sich kein Test berechnen. Bitte a, b und "
                                      "t sinnvoll wählen."));
    }
}

// Meant for a proposal that is ok(); a refused one would read as zero questions with an empty
// chance. The arguments fill the placeholders from the lowest number up, so their order must
// follow the sentence.
QString ProposalSummary(const TimeProposal& proposal)
{
    return QStringLiteral("%1 mit je %2 Antwortmöglichkeiten (%3; Wahrscheinlichkeit, jede Frage durch Raten "
                          "richtig zu beantworten: %4)")
        .arg(model::CountText(proposal.questions, QStringLiteral("Frage"), QStringLiteral("Fragen")))
        .arg(proposal.options)
        .arg(proposal.mode == model::AnswerMode::OneRight ? QStringLiteral("genau eine richtige Antwort je Frage")
                                                          : QStringLiteral("mehrere richtige Antworten möglich"))
        .arg(proposal.guessChanceText);
}

} // namespace boegen::time_proposal
