// The catalogue search behind the music picker: the typed text is sent once typing pauses and it
// is long enough; only the latest search's answer shows, and closing the picker forgets it all.
import { useEffect, useRef, useState } from "react";
import { searchSelectionMusic, type MusicTrack } from "../../lib";
import { errorText } from "../../ui";
import { MUSIC_SEARCH_DEBOUNCE_MS, MUSIC_SEARCH_MIN_CHARS } from "./music_tracks";

export function useMusicSearch(open: boolean, selectionId: string) {
  const [query, setQuery] = useState("");
  const [applied, setApplied] = useState("");
  const [results, setResults] = useState<MusicTrack[]>([]);
  const [searching, setSearching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const searchNumber = useRef(0);

  useEffect(() => {
    if (open) return;
    searchNumber.current++;
    setQuery("");
    setApplied("");
    setResults([]);
    setError(null);
  }, [open]);

  useEffect(() => {
    const timer = window.setTimeout(() => setApplied(query.trim()), MUSIC_SEARCH_DEBOUNCE_MS);
    return () => window.clearTimeout(timer);
  }, [query]);

  useEffect(() => {
    const number = ++searchNumber.current;
    setError(null);
    if (!open || applied.length < MUSIC_SEARCH_MIN_CHARS) {
      setResults([]);
      setSearching(false);
      return;
    }
    setSearching(true);
    searchSelectionMusic(selectionId, applied).then(
      (answer) => {
        if (number !== searchNumber.current) return;
        setResults(answer.tracks ?? []);
        setSearching(false);
      },
      (failure) => {
        if (number !== searchNumber.current) return;
        setResults([]);
        setError(errorText(failure) || "Could not search music");
        setSearching(false);
      },
    );
  }, [open, applied, selectionId]);

  /** The text is long enough to have been sent, so an empty answer means no matches. */
  const searched = applied.length >= MUSIC_SEARCH_MIN_CHARS;
  return { query, setQuery, results, searching, error, searched };
}
