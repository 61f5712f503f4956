// A service that a lower layer calls and a higher one installs: the installed one, or else a
// default that answers as the lower layer does on its own.
#pragma once

template <class Host>
class HostSlot {
public:
    Host& Get() { return m_host ? *m_host : m_default; }
    // A null host puts the default back.
    void Set(Host* host) { m_host = host; }

private:
    Host m_default;
    Host* m_host = nullptr;
};
