function assert_thread_independent (f, label, raises)
  % Runs f () with GM_THREADS set to 1, 2, 3 and the machine's core count.
  % f returns its outputs in a cell array; every run must return what the
  % one-thread run returns: the same classes and sizes, and the same values
  % bit for bit (zeros with their sign; any NaN matches any NaN, since which
  % operand's NaN an operation passes on is the compiler's choice). With
  % raises true, the one-thread run must raise an error instead, and every
  % run the same identifier and message. GM_THREADS is restored afterwards.
  if (nargin < 3)
    raises = false;
  end
  saved = getenv ('GM_THREADS');
  unwind_protect
    counts = unique ([1 2 3 nproc]);
    for k = 1:numel (counts)
      setenv ('GM_THREADS', num2str (counts(k)));
      try
        out = f ();
        err = [];
      catch e
        out = {};
        err = e;
      end
      if (k == 1)
        if (raises != ! isempty (err))
          expected = {'none', 'one'};
          error ('%s, 1 thread: error [%s], expected %s', label, describe (err), expected{raises + 1});
        end
        want = out;
        want_err = err;
        continue;
      end
      where = sprintf ('%s, %d threads', label, counts(k));
      if (! isempty (want_err) || ! isempty (err))
        if (isempty (want_err) || isempty (err) || ! strcmp (err.identifier, want_err.identifier) ...
            || ! strcmp (err.message, want_err.message))
          error ('%s: error [%s] instead of [%s]', where, describe (err), describe (want_err));
        end
        continue;
      end
      if (numel (out) != numel (want))
        error ('%s: %d outputs instead of %d', where, numel (out), numel (want));
      end
      for o = 1:numel (out)
        if (! same_bits (out{o}, want{o}))
          error ('%s: output %d differs from the one-thread run', where, o);
        end
      end
    end
  unwind_protect_cleanup
    set_threads (saved);
  end_unwind_protect
end

function ok = same_bits (a, b)
  % Same class, size, storage and pattern (stored entries, explicit zeros
  % included), the values bit for bit.
  ok = strcmp (class (a), class (b)) && isequal (size (a), size (b)) && issparse (a) == issparse (b);
  if (ok && issparse (a))
    [i, j, a] = find (a);
    [k, l, b] = find (b);
    ok = isequal ([i(:) j(:)], [k(:) l(:)]);
  end
  if (! ok)
    return;
  end
  if (isfloat (a))
    a = a(:);
    b = b(:);
    ok = all ((isnan (a) & isnan (b)) | (a == b & signbit (a) == signbit (b)));
  else
    ok = isequal (a, b);
  end
end

function s = describe (err)
  if (isempty (err))
    s = 'none';
  else
    s = [err.identifier ' ' err.message];
  end
end
