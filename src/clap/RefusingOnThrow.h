#pragma once

// A host's call must not throw back into C: a refusal is the plug-in's only answer.

namespace uma::clap
{
template <typename Result, typename Call>
Result refusingOnThrow (Result refusal, Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (...)
    {
        return refusal;
    }
}
} // namespace uma::clap
