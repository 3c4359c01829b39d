function t = sweep_mex_matching_solver ()
  % [X, x, iterations, objective] = mex_matching_solver (method, W, I12, n1, n2, options)
  % opts = mex_matching_solver (method)
  W = sparse ([4 3], [1 2], [1 0.2], 4, 4);
  I12 = [1 1; 2 1; 1 2; 2 2];
  sm = struct ('maxIter', 10, 'tol', 1e-9);
  ip = struct ('maxIter', 10, 'tol', 1e-9, 'x0', [0.5; 0; 0; 0.5]);
  rw = struct ('maxIter', 10, 'tol', 1e-9, 'restart', 0.5, 'inflation', 3, 'sinkhornTol', 1e-6, ...
               'sinkhornIter', 20);
  ga = struct ('betaStart', 1, 'betaRate', 2, 'betaMax', 8, 'innerIter', 2, 'innerTol', 1e-3, ...
               'sinkhornTol', 1e-3, 'sinkhornIter', 10);
  t.inputs = {'method', 'W', 'I12', 'n1', 'n2', 'options'};
  % Every input of two methods swept, and of a call without options; the
  % options of the others read through the same checks, each method's own in
  % the rows of extra.
  t.forms = {{'spectral', W, I12, 2, 2, sm}
             {'ipfp', W, I12, 2, 2, ip}
             {'rrwm', W, I12, 2, 2}};
  t.outputs = 4;
  t.extra = {
    'defaults of GA',                {'graduated_assignment'}
    'defaults of an unknown method', {'spectrum'}
    'rrwm',                          {'rrwm', W(2:4,2:4), I12(2:4,:), 2, 2, rw}
    'rrwm restart 1.5',              {'rrwm', W, I12, 2, 2, setfield(rw, 'restart', 1.5)}
    'rrwm inflation NaN',            {'rrwm', W, I12, 2, 2, setfield(rw, 'inflation', NaN)}
    'rrwm without sinkhornIter',     {'rrwm', W, I12, 2, 2, rmfield(rw, 'sinkhornIter')}
    'rrwm sinkhornIter 2^53',        {'rrwm', W, I12, 2, 2, setfield(rw, 'sinkhornIter', 2^53)}
    'graduated assignment',          {'graduated_assignment', sparse(3, 3), [1 2; 2 1; 2 3], 2, 3, ga}
    'GA betaRate 1',                 {'graduated_assignment', W, I12, 2, 2, setfield(ga, 'betaRate', 1)}
    'GA betaMax below betaStart',    {'graduated_assignment', W, I12, 2, 2, setfield(ga, 'betaMax', 0.5)}
    'GA innerIter int32',            {'graduated_assignment', W, I12, 2, 2, setfield(ga, 'innerIter', int32(2))}
    'GA without innerTol',           {'graduated_assignment', W, I12, 2, 2, rmfield(ga, 'innerTol')}
    'GA options of spectral',        {'graduated_assignment', W, I12, 2, 2, sm}
    'no candidates',                 {'spectral', sparse(0, 0), zeros(0, 2), 3, 2, sm}
    'a pair twice',                  {'spectral', W, [1 1; 2 1; 1 2; 1 1], 2, 2, sm}
    'node 0',                        {'rrwm', W, [0 1; 2 1; 1 2; 2 2], 2, 2, rw}
    'node past n2',                  {'graduated_assignment', W, [1 1; 2 1; 1 2; 2 3], 2, 2, ga}
    'W upper triangle',              {'spectral', W.', I12, 2, 2, sm}
    'W NaN, Inf',                    {'ipfp', sparse([4 3], [1 2], [NaN Inf], 4, 4), I12, 2, 2, ip}
    'W 2^48 x 4',                    {'spectral', sparse(2^48, 4), I12, 2, 2, sm}
    'n1 x n2 grid of 2^31',          {'spectral', W, I12, 2^16, 2^15, sm}
    'scores overflow',               {'graduated_assignment', W, I12, 2, 2, setfield(setfield(ga, 'betaStart', 1e307), 'betaMax', realmax)}
    'method with NUL',               {"ipfp\0", W, I12, 2, 2, ip}
  };
end
