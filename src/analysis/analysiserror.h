#pragma once
// How the record analysis reports a failure: a message box without owner window, captioned
// "Record Analysis Error", with an OK button and no icon, naming the tag being processed,
// the step (or stage) that failed and the exception's message.
//
// Inside a processing step a string index error (XStringIndexError, which steps raise for a
// position their text does not have, or std::out_of_range, which std::string raises for one)
// spoils only that step: it is reported as continuable, the step counts as not consuming its
// field and analysis goes on. Every other exception, from a step or from the stages around
// the steps (the reader's cleaning, the intermediate's factory and Finish, post steps), is
// fatal for the import: it is reported and then raised again unchanged, so that the import
// driver stops the import and the record being built is dropped whole.

#include "analysis/xstringindexerror.h"

#include <stdexcept>
#include <string>

enum class AnalysisErrorKind { Continuable, Fatal };

// String ids of the report's texts.
inline constexpr int kIdAnalysisErrorCaption = 38200; // "Record Analysis Error"
inline constexpr int kIdAnalysisErrorContinue = 38201;
inline constexpr int kIdAnalysisErrorFatal = 38202;
inline constexpr int kIdAnalysisErrorUnknown = 38203; // message of a non-standard exception

// Names of the stages around the steps, in the place of a step name in a report.
inline constexpr const char* kStageCleanText = "CleanText";
inline constexpr const char* kStageFactory = "AIFactory";
inline constexpr const char* kStageFinish = "Finish";

// The report's text, as the message box shows it.
std::string AnalysisErrorText(AnalysisErrorKind kind, const std::string& target,
                              const std::string& stepName, const std::string& message);

// Shows the report and waits for OK.
void ReportAnalysisError(AnalysisErrorKind kind, const std::string& target,
                         const std::string& stepName, const std::string& message);

// The message of the exception being handled; call only inside a catch block.
std::string CurrentExceptionMessage();

// Runs one processing step: its result, or false after a continuable error.
template <typename Step>
bool RunGuardedStep(const std::string& target, const std::string& stepName, Step&& step)
{
    try {
        return step();
    } catch (const XStringIndexError& error) {
        ReportAnalysisError(AnalysisErrorKind::Continuable, target, stepName, error.what());
        return false;
    } catch (const std::out_of_range& error) {
        ReportAnalysisError(AnalysisErrorKind::Continuable, target, stepName, error.what());
        return false;
    } catch (...) {
        ReportAnalysisError(AnalysisErrorKind::Fatal, target, stepName, CurrentExceptionMessage());
        throw;
    }
}

// Runs one stage around the steps; any exception is reported as fatal and raised again.
template <typename Stage>
decltype(auto) RunGuardedStage(const std::string& target, const std::string& stageName,
                               Stage&& stage)
{
    try {
        return stage();
    } catch (...) {
        ReportAnalysisError(AnalysisErrorKind::Fatal, target, stageName, CurrentExceptionMessage());
        throw;
    }
}
