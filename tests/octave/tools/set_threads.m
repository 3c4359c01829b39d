function set_threads (count)
  % set_threads (count): GM_THREADS set to the text count, or unset when
  % count is empty (every core), as a saved getenv ('GM_THREADS') restores it.
  if (isempty (count))
    unsetenv ('GM_THREADS');
  else
    setenv ('GM_THREADS', count);
  end
end
