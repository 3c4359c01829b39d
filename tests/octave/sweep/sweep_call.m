function returned = sweep_call (module, args, nout)
  % Calls MODULE with ARGS and NOUT outputs (0: as a statement, setting ans);
  % true when it returned, false when it raised an error.
  returned = true;
  try
    if (nout == 0)
      feval (module, args{:});
    else
      out = cell (1, nout);
      [out{:}] = feval (module, args{:});
    end
  catch
    returned = false;
  end
end
