// Preloaded into Qtractor (LD_PRELOAD) on machines without /dev/snd: Qtractor refuses to
// start its audio engine when it cannot open the ALSA sequencer, although the tests use only
// JACK audio. Every sequencer call that needs the device answers here as an empty sequencer
// with no other clients, no events and no MIDI; the information records keep ALSA's own
// accessors.
#include <alsa/asoundlib.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#define STAND_IN extern "C" __attribute__ ((visibility ("default")))

namespace
{
// Never dereferenced: ALSA code only ever sees it through the calls below.
char standInHandle;
constexpr int ownClient = 128;
// A pipe that nobody writes to: the descriptor Qtractor polls (and watches with a socket
// notifier) for sequencer input never becomes readable.
int quietPipe[2] = { -1, -1 };
int nextPort = 0;
} // namespace

STAND_IN int snd_seq_open (snd_seq_t** handle, const char*, int, int)
{
    if (quietPipe[0] < 0 && pipe (quietPipe) != 0)
        return -errno;
    *handle = reinterpret_cast<snd_seq_t*> (&standInHandle);
    return 0;
}

STAND_IN int snd_seq_close (snd_seq_t*) { return 0; }
STAND_IN int snd_seq_client_id (snd_seq_t*) { return ownClient; }
STAND_IN int snd_seq_set_client_name (snd_seq_t*, const char*) { return 0; }
STAND_IN int snd_seq_alloc_queue (snd_seq_t*) { return 0; }
STAND_IN int snd_seq_free_queue (snd_seq_t*, int) { return 0; }
STAND_IN int snd_seq_control_queue (snd_seq_t*, int, int, int, snd_seq_event_t*) { return 0; }
STAND_IN int snd_seq_create_simple_port (snd_seq_t*, const char*, unsigned int, unsigned int) { return nextPort++; }
STAND_IN int snd_seq_delete_simple_port (snd_seq_t*, int) { return 0; }
STAND_IN int snd_seq_drain_output (snd_seq_t*) { return 0; }
STAND_IN int snd_seq_drop_input (snd_seq_t*) { return 0; }
STAND_IN int snd_seq_drop_output (snd_seq_t*) { return 0; }

STAND_IN int snd_seq_event_input (snd_seq_t*, snd_seq_event_t** event)
{
    *event = nullptr;
    return -EAGAIN;
}

STAND_IN int snd_seq_event_input_pending (snd_seq_t*, int) { return 0; }
STAND_IN int snd_seq_event_output (snd_seq_t*, snd_seq_event_t*) { return 0; }
STAND_IN int snd_seq_event_output_direct (snd_seq_t*, snd_seq_event_t*) { return 0; }
STAND_IN int snd_seq_poll_descriptors_count (snd_seq_t*, short) { return 1; }

STAND_IN int snd_seq_poll_descriptors (snd_seq_t*, struct pollfd* descriptors, unsigned int space, short events)
{
    if (space < 1)
        return 0;
    descriptors[0] = { quietPipe[0], events, 0 };
    return 1;
}

STAND_IN int snd_seq_get_any_client_info (snd_seq_t*, int, snd_seq_client_info_t*) { return -ENOENT; }
STAND_IN int snd_seq_get_any_port_info (snd_seq_t*, int, int, snd_seq_port_info_t*) { return -ENOENT; }

// Qtractor reads back each port it creates, and closes its session when that fails.
STAND_IN int snd_seq_get_port_info (snd_seq_t*, int port, snd_seq_port_info_t* info)
{
    snd_seq_port_info_set_client (info, ownClient);
    snd_seq_port_info_set_port (info, port);
    return 0;
}

STAND_IN int snd_seq_set_port_info (snd_seq_t*, int, snd_seq_port_info_t*) { return 0; }
STAND_IN int snd_seq_query_next_client (snd_seq_t*, snd_seq_client_info_t*) { return -ENOENT; }
STAND_IN int snd_seq_query_next_port (snd_seq_t*, snd_seq_port_info_t*) { return -ENOENT; }
STAND_IN int snd_seq_query_port_subscribers (snd_seq_t*, snd_seq_query_subscribe_t*) { return -ENOENT; }
STAND_IN int snd_seq_subscribe_port (snd_seq_t*, snd_seq_port_subscribe_t*) { return 0; }
STAND_IN int snd_seq_unsubscribe_port (snd_seq_t*, snd_seq_port_subscribe_t*) { return 0; }
STAND_IN int snd_seq_get_queue_status (snd_seq_t*, int, snd_seq_queue_status_t*) { return 0; }
STAND_IN int snd_seq_get_queue_tempo (snd_seq_t*, int, snd_seq_queue_tempo_t*) { return 0; }
STAND_IN int snd_seq_set_queue_tempo (snd_seq_t*, int, snd_seq_queue_tempo_t*) { return 0; }
STAND_IN int snd_seq_set_queue_timer (snd_seq_t*, int, snd_seq_queue_timer_t*) { return 0; }
STAND_IN int snd_seq_remove_events (snd_seq_t*, snd_seq_remove_events_t*) { return 0; }
